#include "line/echo.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include <unsupported/Eigen/FFT>

namespace {

using Complex = std::complex<double>;

// The chain flattened into the four kinds of two-port it is made of.
enum class PartKind { Line, Series, Shunt, Stub };

struct Part {
  PartKind kind = PartKind::Line;
  Cable cable;
  double length = 0.0;
  double capacitanceFactor = 1.0;  // wet: C and G raised
  double impedanceRatio = 1.0;     // split: L raised, C lowered by it
  double coupling = TWISTED_COUPLING;
  double ohms = 0.0;
  double henries = 0.0;
  int medium = -1;  // Line and Stub: which of the distinct media it is made of
  double loadingHenriesPerMetre = 0.0;  // Line: the load coils' inductance spread along it
  double loadingOhmsPerMetre = 0.0;
};

// A cable as laid (wet or split or neither): parts of the same medium share their
// propagation at each frequency.
struct Medium {
  Cable cable;
  double capacitanceFactor;
  double impedanceRatio;
};

bool SameMedium(const Medium& m, const Part& p) {
  return m.cable.kind == p.cable.kind && m.cable.idealImpedance == p.cable.idealImpedance &&
         m.cable.idealVelocityFactor == p.cable.idealVelocityFactor && m.capacitanceFactor == p.capacitanceFactor &&
         m.impedanceRatio == p.impedanceRatio;
}

// Gives each line and stub part its medium.
void AssignMedia(std::vector<Part>& parts, std::vector<Medium>& media) {
  for (Part& part : parts) {
    if (part.kind != PartKind::Line && part.kind != PartKind::Stub) continue;
    std::size_t i = 0;
    while (i < media.size() && !SameMedium(media[i], part)) ++i;
    if (i == media.size()) media.push_back({part.cable, part.capacitanceFactor, part.impedanceRatio});
    part.medium = static_cast<int>(i);
  }
}

void AddLine(std::vector<Part>& parts, const LineElement& element, double length) {
  Part part;
  part.kind = PartKind::Line;
  part.cable = element.cable;
  part.length = length;
  if (element.kind == ElementKind::WetSection) part.capacitanceFactor = element.factor;
  if (element.kind == ElementKind::SplitSection) {
    part.impedanceRatio = SPLIT_IMPEDANCE_RATIO;
    part.coupling = SPLIT_COUPLING;
  }
  parts.push_back(part);
}

Part SeriesPart(double ohms, double henries) {
  Part part;
  part.kind = PartKind::Series;
  part.ohms = ohms;
  part.henries = henries;
  return part;
}

// Sections are cut where a load coil sits: the first half a spacing after the coils
// start, then every spacing.
std::vector<Part> Flatten(const PairChain& chain, double arcingVolts) {
  std::vector<Part> parts;
  bool loaded = false;
  double henries = 0.0;
  double spacing = 0.0;
  double toNextCoil = 0.0;
  for (const LineElement& element : chain.elements) {
    switch (element.kind) {
      case ElementKind::Section:
      case ElementKind::SplitSection:
      case ElementKind::WetSection: {
        double left = element.length;
        const std::size_t first = parts.size();
        while (loaded && toNextCoil < left) {
          if (toNextCoil > 0.0) AddLine(parts, element, toNextCoil);
          parts.push_back(SeriesPart(LOAD_COIL_OHMS, henries));
          left -= toNextCoil;
          toNextCoil = spacing;
        }
        if (left > 0.0) AddLine(parts, element, left);
        if (loaded) {
          toNextCoil -= left;
          for (std::size_t i = first; i < parts.size(); ++i) {
            parts[i].loadingHenriesPerMetre = henries / spacing;
            parts[i].loadingOhmsPerMetre = LOAD_COIL_OHMS / spacing;
          }
        }
        break;
      }
      case ElementKind::Splice:
      case ElementKind::SeriesResistor:
        if (element.ohms > 0.0) parts.push_back(SeriesPart(element.ohms, 0.0));
        break;
      case ElementKind::ShuntFault: {
        Part part;
        part.kind = PartKind::Shunt;
        const bool arcs = element.breakdownVolts > 0.0 && arcingVolts >= element.breakdownVolts;
        part.ohms = arcs ? ARC_OHMS : element.ohms;
        parts.push_back(part);
        break;
      }
      case ElementKind::BridgedTap: {
        Part part;
        part.kind = PartKind::Stub;
        part.cable = element.cable;
        part.length = element.length;
        parts.push_back(part);
        break;
      }
      case ElementKind::LoadCoils:
        loaded = true;
        henries = element.henries;
        spacing = element.spacing;
        toNextCoil = spacing / 2.0;
        break;
    }
  }
  return parts;
}

Propagation MediumPropagation(const Medium& medium, Complex s) {
  const Complex z = SeriesImpedance(medium.cable, s) * medium.impedanceRatio;
  const Complex y = ShuntAdmittance(medium.cable, s) * medium.capacitanceFactor / medium.impedanceRatio;
  return PropagationOf(z, y);
}

// tanh(x) for Re x >= 0 without overflow.
Complex Tanh(Complex x) {
  const Complex e = std::exp(-2.0 * x);
  return (1.0 - e) / (1.0 + e);
}

// The input impedance of the chain as numerator and denominator (an open end is 1/0), the
// termination carried through each part's chain matrix towards the instrument.
struct Ratio {
  Complex n;
  Complex d;
};

Ratio InputImpedance(const std::vector<Part>& parts, const std::vector<Propagation>& media, const PairChain& chain,
                     Complex s) {
  Ratio z{1.0, 0.0};
  if (chain.farEnd == FarEnd::Short) z = {0.0, 1.0};
  if (chain.farEnd == FarEnd::Resistance) z = {chain.farEndOhms, 1.0};
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    switch (part->kind) {
      case PartKind::Line: {
        // Chain matrix of a uniform line divided by cosh(gamma l): [1, Z0 t; t / Z0, 1].
        const Propagation& p = media[static_cast<std::size_t>(part->medium)];
        const Complex t = Tanh(p.gamma * part->length);
        z = {z.n + p.impedance * t * z.d, t / p.impedance * z.n + z.d};
        break;
      }
      case PartKind::Series:
        z.n += (part->ohms + s * part->henries) * z.d;
        break;
      case PartKind::Shunt:
        if (part->ohms <= 0.0) {
          z = {0.0, 1.0};
        } else {
          z.d += z.n / part->ohms;
        }
        break;
      case PartKind::Stub: {
        const Propagation& p = media[static_cast<std::size_t>(part->medium)];
        z.d += Tanh(p.gamma * part->length) / p.impedance * z.n;
        break;
      }
    }
    // Numerator and denominator may grow or shrink together without bound: brought back
    // when they leave a wide range.
    const double scale = std::max({std::abs(z.n.real()), std::abs(z.n.imag()), std::abs(z.d.real()),
                                   std::abs(z.d.imag())});
    if (scale > 1e100 || (scale < 1e-100 && scale > 0.0)) {
      z.n /= scale;
      z.d /= scale;
    }
  }
  return z;
}

// The socket voltage for a source of twice the pulse behind sourceOhms, per unit pulse.
Complex SocketVoltage(const std::vector<Part>& parts, const std::vector<Propagation>& media, const PairChain& chain,
                      double sourceOhms, Complex s) {
  const Ratio z = InputImpedance(parts, media, chain, s);
  return 2.0 * z.n / (z.n + sourceOhms * z.d);
}

// Angular frequency at which a cable's impedance is its high-frequency limit.
constexpr double HIGH_FREQUENCY = 2.0 * std::numbers::pi * 1e9;

// What the receiver takes from the socket: its balance network matches the cable at the
// socket (the instrument's balance, as an operator sets it on the first length), so the
// slow settling of a twisted pair's impedance at low frequencies is balanced out and only
// the launch (into the cable's impedance at high frequencies, from the source impedance)
// and the echoes of what changes along the line are left.
Complex BalancedVoltage(const std::vector<Part>& parts, const std::vector<Propagation>& media,
                        const std::vector<Propagation>& highFrequency, const PairChain& chain, double sourceOhms,
                        Complex s) {
  const Complex socket = SocketVoltage(parts, media, chain, sourceOhms, s);
  for (const Part& part : parts) {
    if (part.kind != PartKind::Line) continue;
    const std::size_t m = static_cast<std::size_t>(part.medium);
    // A loaded cable is balanced as the ladder it is at the frequencies it passes: the
    // coils' inductance spread along it.
    const Complex z = media[m].impedance * media[m].gamma + part.loadingOhmsPerMetre +
                      s * part.loadingHenriesPerMetre;
    const Complex y = media[m].gamma / media[m].impedance;
    const Complex impedance = std::sqrt(z / y);
    const Complex endless = 2.0 * impedance / (impedance + sourceOhms);
    // The launch meets the cable's impedance at high frequencies; a loaded cable's, at the
    // frequencies below its cut-off, includes the coils.
    const Propagation& high = highFrequency[m];
    const double capacitance = (high.gamma / high.impedance).imag() / HIGH_FREQUENCY;
    const Complex launchImpedance =
        std::sqrt(high.impedance * high.impedance + part.loadingHenriesPerMetre / capacitance);
    const Complex launch = 2.0 * launchImpedance / (launchImpedance + sourceOhms);
    return socket - endless + launch;
  }
  return socket;
}

// Near-end crosstalk: each length of pair 1 couples a share of the wave passing it into
// pair 2, which returns to the near end; the wave is taken as travelling without
// reflections.
Complex NearEndCrosstalk(const std::vector<Part>& parts, const std::vector<Propagation>& media) {
  Complex sum = 0.0;
  Complex toHere = 1.0;  // e^(-2 gamma x), there and back to the start of the part
  for (const Part& part : parts) {
    if (part.kind != PartKind::Line) continue;
    const Propagation& p = media[static_cast<std::size_t>(part.medium)];
    const Complex across = std::exp(-2.0 * p.gamma * part.length);
    sum += part.coupling * (1.0 - across) * toHere;
    toHere *= across;
  }
  return sum;
}

// Spectrum of the launched pulse (top 1, width w, leading edge's middle at t = 0, Gaussian
// edges), times the sampler's aperture: it weighs its neighbours by 1/4, itself by 1/2
// (cos^2(omega dt / 2), which is 0 at half the sample rate, so nothing aliases).
Complex PulseAndAperture(Complex s, double width, double rise, double dt) {
  const double edge = rise / 2.563;  // 10-90 % of a Gaussian edge is 2.563 sigma
  const Complex pulse = (1.0 - std::exp(-s * width)) / s;
  const Complex aperture = std::cosh(s * dt / 2.0);
  return pulse * aperture * aperture * std::exp(edge * edge * s * s / 2.0);
}

// The record: at least twice the window, a length of factors 2 and 5 for the FFT.
int FftLength(int count) {
  const long long wanted = 2LL * std::max(count, 1);
  long long best = 1LL << 40;
  for (long long twos = 64; twos < best; twos *= 2) {
    for (long long n = twos; n < best; n *= 5) {
      if (n >= wanted) best = n;
    }
  }
  return static_cast<int>(best);
}

}  // namespace

double PulseRiseTime(double pulseSeconds) { return 0.5e-9 + 0.1 * pulseSeconds; }

void ComputeEcho(const LineDescription& line, const EchoSettings& settings, std::vector<double>& volts) {
  const int n = FftLength(settings.count);
  const double dt = settings.secondsPerSample;
  const double record = n * dt;
  // The transform is taken along s = sigma + j omega: whatever lies beyond the record is
  // damped by e^(-sigma record) = 1e-4 before it could wrap around onto its start, and the
  // samples are undamped again afterwards.
  const double sigma = std::log(1.0e4) / record;
  const double rise = PulseRiseTime(settings.pulseSeconds);
  std::vector<Part> parts1 = Flatten(line.pair1, settings.arcingVolts);
  std::vector<Part> parts2 = Flatten(line.pair2, settings.arcingVolts);
  std::vector<Medium> media;
  AssignMedia(parts1, media);
  AssignMedia(parts2, media);
  std::vector<Propagation> propagation(media.size());
  std::vector<Propagation> highFrequency;
  for (const Medium& medium : media) highFrequency.push_back(MediumPropagation(medium, Complex(0.0, HIGH_FREQUENCY)));

  std::vector<Complex> spectrum(static_cast<std::size_t>(n / 2 + 1));
  const Complex window0 = PulseAndAperture(Complex(sigma, 0.0), settings.pulseSeconds, rise, dt);
  for (int k = 0; k <= n / 2; ++k) {
    const double f = k / record;
    const Complex s(sigma, 2.0 * std::numbers::pi * f);
    const Complex window = PulseAndAperture(s, settings.pulseSeconds, rise, dt);
    if (std::abs(window) < 1e-10 * std::abs(window0)) continue;  // nothing left to sample
    for (std::size_t m = 0; m < media.size(); ++m) propagation[m] = MediumPropagation(media[m], s);
    Complex v;
    switch (settings.path) {
      case LinePath::Pair1:
        v = BalancedVoltage(parts1, propagation, highFrequency, line.pair1, settings.sourceOhms, s);
        break;
      case LinePath::Pair2:
        v = BalancedVoltage(parts2, propagation, highFrequency, line.pair2, settings.sourceOhms, s);
        break;
      case LinePath::Crosstalk:
        v = NearEndCrosstalk(parts1, propagation);
        break;
      case LinePath::Pair1MinusPair2:
        v = SocketVoltage(parts1, propagation, line.pair1, settings.sourceOhms, s) -
            SocketVoltage(parts2, propagation, line.pair2, settings.sourceOhms, s);
        break;
    }
    spectrum[static_cast<std::size_t>(k)] = v * window;
  }

  Eigen::FFT<double> fft;
  fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);
  std::vector<double> time;
  fft.inv(time, spectrum, n);
  volts.resize(static_cast<std::size_t>(settings.count));
  for (int i = 0; i < settings.count; ++i) {
    volts[static_cast<std::size_t>(i)] = time[static_cast<std::size_t>(i)] / dt * std::exp(sigma * i * dt);
  }
}
