#pragma once

// The cables a line is built of and their primary constants R, L, G, C per metre as
// functions of frequency; the characteristic impedance, the velocity and the attenuation
// follow from them.

#include <complex>
#include <string>

enum class CableKind {
  PE04,   // PE-insulated telecom pair, 0.4 mm
  PE05,   // 0.5 mm
  PE06,   // 0.6 mm
  PE09,   // 0.9 mm
  RG6,    // coaxial, 75 Ohm, foam PE
  RG59,   // coaxial, 75 Ohm
  RG58,   // coaxial, 50 Ohm, solid PE
  Ideal,  // lossless: a given impedance and velocity factor, constant over frequency
};

struct Cable {
  CableKind kind = CableKind::PE04;
  double idealImpedance = 100.0;     // Ohm, CableKind::Ideal only
  double idealVelocityFactor = 0.66;  // of the light velocity, CableKind::Ideal only
};

// Per metre, at one frequency: Ohm/m, H/m, S/m, F/m.
struct PrimaryConstants {
  double r;
  double l;
  double g;
  double c;
};

// Series impedance R + s L and shunt admittance G + s C per metre at complex frequency s
// (the real part damps, the imaginary part is 2 pi f). Both are causal: the skin effect's
// resistance comes with its internal inductance, so no echo arrives before its time.
std::complex<double> SeriesImpedance(const Cable& cable, std::complex<double> s);
std::complex<double> ShuntAdmittance(const Cable& cable, std::complex<double> s);

// The cable's primary constants at frequency f (Hz, f > 0).
PrimaryConstants PrimaryConstantsAt(const Cable& cable, double f);

// Characteristic impedance and propagation constant (1/m) of a series impedance z and a
// shunt admittance y per metre.
struct Propagation {
  std::complex<double> impedance;
  std::complex<double> gamma;
};
Propagation PropagationOf(std::complex<double> z, std::complex<double> y);

// Attenuation in dB per metre and phase velocity in m/s at frequency f (Hz, f > 0).
double AttenuationDbPerMetre(const Cable& cable, double f);
double PhaseVelocity(const Cable& cable, double f);

// The velocity at high frequency (where the echo's leading edge travels), m/s.
double HighFrequencyVelocity(const Cable& cable);

// The name of a cable kind in a line file ("PE04", "RG-59", ...), and back: 1 when name
// names a kind (any case; the dash of the coaxial names may be left out).
const char* CableKindName(CableKind kind);
int CableKindByName(const std::string& name, CableKind& kind);

// The light velocity used throughout, m/s.
constexpr double LIGHT_VELOCITY = 3.0e8;
