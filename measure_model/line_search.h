#pragma once

// The automatic search on a connected line: the instrument looks at the line range by
// range, from the shortest up to the one that covers MAX, each with a pulse that suits it
// and the gain that fills the display without clipping, finds the echoes in the stretch
// that range shows best, and keeps the strongest of them, nearest first, as found points
// with the RANGE, PULSE and GAIN they were seen with.

// -1 when the sampler gets no answer (no line is connected, the recorded waveform is
// measured); otherwise the found points written (0 = nothing found), FoundIndex 0. The
// settings are as they were afterwards.
int SearchConnectedLine();
