#include "measure_model/arcing_generator.h"

#include "measure_model/measuring_state.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"

namespace {

// In ticks of 10 ms: the generator charges the cable in two seconds, the fault breaks down
// at the set voltage, and in REPEATED mode it charges again after showing the arc for a
// second, so the arc repeats every three seconds.
constexpr std::uint32_t CHARGE_TICKS = 200;
constexpr std::uint32_t ARC_SHOWN_TICKS = 100;
constexpr std::uint32_t DISCHARGE_TICKS = 100;

struct Generator {
  GeneratorPhase phase = GeneratorPhase::Off;
  std::uint32_t phaseStart = 0;    // ticks
  std::int32_t tenthsOfKv = 0;     // voltage on the cable now
  std::int32_t dischargeFrom = 0;  // voltage when the discharge began
};
Generator generator;

// ARCING VOLTAGE "1 kV" .. "4 kV" in tenths of a kV.
std::int32_t SetVoltageTenths() {
  const std::uint32_t value = GetParam(PARAM_ARCING_VOLTAGE);
  if (value < STR_ARCING_1_KV || value > STR_ARCING_4_KV) return 10;
  return static_cast<std::int32_t>(value - STR_ARCING_1_KV + 1) * 10;
}

void EnterPhase(GeneratorPhase phase) {
  generator.phase = phase;
  generator.phaseStart = GetTicks();
}

// The fault broke down: the second measurement is taken again during this arc.
void Breakdown() {
  ++ArcingValue1;
  ArcingValue2 = static_cast<std::int16_t>(generator.tenthsOfKv);
  generator.tenthsOfKv = 0;
  RearmAfterArc();
  EnterPhase(GeneratorPhase::Arc);
}

}  // namespace

GeneratorPhase ArcingGeneratorPhase() { return generator.phase; }
std::int32_t ArcingGeneratorTenthsOfKv() { return generator.tenthsOfKv; }

void SwitchOnHighVoltage() {
  SwitchOnHighVoltageKeys();
  generator.tenthsOfKv = 0;
  EnterPhase(GeneratorPhase::Charging);
}

bool BeginDischarge() {
  if (generator.phase == GeneratorPhase::Discharging) return false;
  generator.dischargeFrom = generator.tenthsOfKv;
  EnterPhase(GeneratorPhase::Discharging);
  return true;
}

bool TickArcingGenerator() {
  const std::uint32_t elapsed = GetTicks() - generator.phaseStart;
  const std::int32_t target = SetVoltageTenths();
  switch (generator.phase) {
    case GeneratorPhase::Charging:
      if (elapsed >= CHARGE_TICKS) {
        generator.tenthsOfKv = target;
        Breakdown();
      } else {
        generator.tenthsOfKv = static_cast<std::int32_t>(target * elapsed / CHARGE_TICKS);
      }
      break;
    case GeneratorPhase::Arc:
      if (elapsed >= ARC_SHOWN_TICKS && GetParam(PARAM_ARCING_MODE) == STR_REPEATED) {
        EnterPhase(GeneratorPhase::Charging);
      }
      break;
    case GeneratorPhase::Discharging:
      if (elapsed >= DISCHARGE_TICKS) {
        SwitchOffHighVoltage();
        return true;
      }
      generator.tenthsOfKv = static_cast<std::int32_t>(
          generator.dischargeFrom * (DISCHARGE_TICKS - elapsed) / DISCHARGE_TICKS);
      break;
    case GeneratorPhase::Off:
      break;
  }
  return false;
}

void SwitchOffHighVoltage() {
  ReleaseArcingStartKeys();
  generator = Generator{};
}

void ResetArcingGenerator() { generator = Generator{}; }
