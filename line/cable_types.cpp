#include "line/cable_types.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The parametrised model of the ETSI access-network cable reference models ("Cable
// reference models for simulating metallic access networks", ETSI STC TM6(97)02, KPN
// Research; the same form is used by ETSI TS 101 388 and ITU-T G.996.1):
//   R(f) = (r0^4 + a f^2)^(1/4)                       Ohm/km
//   L(f) = (l0 + linf (f/fm)^b) / (1 + (f/fm)^b)      H/km
//   C(f) = cinf                                       F/km
//   G(f) = g0 f^ge                                    S/km
// Values for the PE-insulated pairs: r0 is the loop resistance of the copper wires of the
// diameter at 20 C; a is set by the skin effect of that diameter (R(1 MHz) of about 450,
// 360, 300 and 200 Ohm/km); l0, linf, fm and b, cinf and the dielectric loss of PE
// (tan delta of about 2e-4) are those typical of the published PE04..PE09 models, rounded.
// The coaxial cables use the same form with datasheet values (RG-58/U, RG-59/U, RG-6/U:
// impedance, velocity factor, DC resistance of centre conductor and braid, attenuation at
// 100 MHz of 4.9, 3.4 and 2.0 dB/100 m).
struct ModelParameters {
  CableKind kind;
  const char* name;
  double r0;    // Ohm/km, DC loop resistance
  double a;     // Ohm^4/(km^4 Hz^2), skin effect
  double l0;    // H/km at low frequency
  double linf;  // H/km at high frequency
  double fm;    // Hz, transition frequency of L
  double b;     // transition exponent of L
  double cinf;  // F/km
  double g0;    // S/km at 1 Hz
  double ge;    // exponent of G
};

constexpr ModelParameters MODELS[] = {
    {CableKind::PE04, "PE04", 280.0, 0.0410, 0.700e-3, 0.500e-3, 0.60e6, 1.30, 50.0e-9, 6.3e-11, 1.0},
    {CableKind::PE05, "PE05", 179.0, 0.0168, 0.680e-3, 0.500e-3, 0.60e6, 1.30, 48.0e-9, 6.0e-11, 1.0},
    {CableKind::PE06, "PE06", 124.0, 0.0081, 0.660e-3, 0.500e-3, 0.60e6, 1.30, 46.0e-9, 5.8e-11, 1.0},
    {CableKind::PE09, "PE09", 55.0, 0.0016, 0.620e-3, 0.500e-3, 0.60e6, 1.30, 44.0e-9, 5.5e-11, 1.0},
    // Coax: L and C from impedance Z and velocity factor k: L = Z / (k c), C = 1 / (Z k c).
    {CableKind::RG6, "RG-6", 40.0, 1.42e-6, 0.300e-3, 0.296e-3, 1.0e5, 1.0, 52.6e-9, 6.6e-11, 1.0},
    {CableKind::RG59, "RG-59", 60.0, 1.19e-5, 0.309e-3, 0.305e-3, 1.0e5, 1.0, 54.2e-9, 6.8e-11, 1.0},
    {CableKind::RG58, "RG-58", 50.0, 1.01e-5, 0.256e-3, 0.2525e-3, 1.0e5, 1.0, 101.0e-9, 1.27e-10, 1.0},
};

const ModelParameters* ModelOf(CableKind kind) {
  for (const ModelParameters& model : MODELS) {
    if (model.kind == kind) return &model;
  }
  return nullptr;
}

}  // namespace

using Complex = std::complex<double>;

Complex SeriesImpedance(const Cable& cable, Complex s) {
  const ModelParameters* model = ModelOf(cable.kind);
  if (model == nullptr) {
    const double v = cable.idealVelocityFactor * LIGHT_VELOCITY;
    return s * (cable.idealImpedance / v);
  }
  // The skin effect as r0 sqrt(1 + s / ws): r0 at DC, and at high frequency a resistance
  // of a^(1/4) sqrt(f) (the model's R(f)) with an internal inductance of equal reactance.
  const double ws = std::numbers::pi * model->r0 * model->r0 / std::sqrt(model->a);
  const Complex skin = model->r0 * std::sqrt(1.0 + s / ws);
  // The external inductance falls from l0 to linf around fm; the skin term already holds
  // r0 / (2 ws) of the low-frequency inductance.
  const double wm = 2.0 * std::numbers::pi * model->fm;
  const double falling = std::max(0.0, model->l0 - model->linf - model->r0 / (2.0 * ws));
  const Complex l = model->linf + falling / (1.0 + s / wm);
  return (skin + s * l) / 1000.0;
}

Complex ShuntAdmittance(const Cable& cable, Complex s) {
  const ModelParameters* model = ModelOf(cable.kind);
  if (model == nullptr) {
    const double v = cable.idealVelocityFactor * LIGHT_VELOCITY;
    return s / (cable.idealImpedance * v);
  }
  const double f = std::abs(s.imag()) / (2.0 * std::numbers::pi);
  const double g = f > 0.0 ? model->g0 * (model->ge == 1.0 ? f : std::pow(f, model->ge)) : 0.0;
  return (g + s * model->cinf) / 1000.0;
}

PrimaryConstants PrimaryConstantsAt(const Cable& cable, double f) {
  const double w = 2.0 * std::numbers::pi * std::max(f, 1e-3);
  const Complex z = SeriesImpedance(cable, Complex(0.0, w));
  const Complex y = ShuntAdmittance(cable, Complex(0.0, w));
  return {z.real(), z.imag() / w, y.real(), y.imag() / w};
}

Propagation PropagationOf(Complex z, Complex y) {
  const Complex gamma = std::sqrt(z * y);
  return {z / gamma, gamma};
}

namespace {
Propagation PropagationAtFrequency(const Cable& cable, double f) {
  const Complex s(0.0, 2.0 * std::numbers::pi * f);
  return PropagationOf(SeriesImpedance(cable, s), ShuntAdmittance(cable, s));
}
}  // namespace

double AttenuationDbPerMetre(const Cable& cable, double f) {
  return 20.0 / std::log(10.0) * PropagationAtFrequency(cable, f).gamma.real();
}

double PhaseVelocity(const Cable& cable, double f) {
  return 2.0 * std::numbers::pi * f / PropagationAtFrequency(cable, f).gamma.imag();
}

double HighFrequencyVelocity(const Cable& cable) { return PhaseVelocity(cable, 1.0e9); }

const char* CableKindName(CableKind kind) {
  const ModelParameters* model = ModelOf(kind);
  return model != nullptr ? model->name : "ideal";
}

int CableKindByName(const std::string& name, CableKind& kind) {
  for (const ModelParameters& model : MODELS) {
    std::string undashed;
    for (const char* p = model.name; *p != 0; ++p) {
      if (*p != '-') undashed += *p;
    }
    if (strcasecmp(name.c_str(), model.name) == 0 || strcasecmp(name.c_str(), undashed.c_str()) == 0) {
      kind = model.kind;
      return 1;
    }
  }
  if (strcasecmp(name.c_str(), "ideal") == 0) {
    kind = CableKind::Ideal;
    return 1;
  }
  return 0;
}
