#pragma once

// Shows "!!! Software error !!!" / "Pararray overflow" and halts the instrument: called by
// the rebuild when an array parameter cannot hold the parameter set of its linked page.
[[noreturn]] void HaltWithArrayOverflow();
