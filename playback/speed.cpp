#include "playback/speed.h"

#include <algorithm>

namespace mavek {

PlaybackSpeed SpeedFromPercent(int32_t percent) {
  return {static_cast<uint32_t>(std::clamp<int32_t>(percent, 10, 1000)) * (PlaybackSpeed::kOne / 100)};
}

std::optional<PlaybackSpeed> ParseSpeed(std::u16string_view text) {
  const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  const size_t point = text.find(u'.');
  const std::u16string_view whole = text.substr(0, point);
  const std::u16string_view fraction = point == std::u16string_view::npos ? u"" : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), isDigit) || !std::all_of(fraction.begin(), fraction.end(), isDigit))
    return std::nullopt;
  // Leading zeros aside, more than two whole digits is beyond 10 anyway.
  const size_t firstSignificant = std::min(whole.find_first_not_of(u'0'), whole.size());
  if (whole.size() - firstSignificant > 2) return std::nullopt;
  uint64_t millionths = 0;
  for (char16_t c : whole.substr(firstSignificant)) millionths = millionths * 10 + (c - u'0');
  // Six steps whatever the length, missing digits counting as zero: "1.25" gives 1, then 1250000.
  for (size_t i = 0; i < 6; ++i) millionths = millionths * 10 + (i < fraction.size() ? fraction[i] - u'0' : 0);
  // Rounding comes before the range check, so "0.0999995" becomes 100000 and is accepted.
  if (fraction.size() > 6 && fraction[6] >= u'5') ++millionths;
  if (millionths < PlaybackSpeed::kMin || millionths > PlaybackSpeed::kMax) return std::nullopt;
  return PlaybackSpeed{static_cast<uint32_t>(millionths)};
}

void WaitMicroseconds(DesktopClock& clock, uint64_t us) {
  const uint64_t ms = us / 1000;
  if (us % 1000 == 0 && ms <= UINT32_MAX)
    clock.Sleep(static_cast<uint32_t>(ms));
  else
    clock.SleepMicroseconds(us);
}

}  // namespace mavek
