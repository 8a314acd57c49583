#include "playback/picture_search.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace mavek {
namespace {

// How many of the picture's colours are weighed as anchors, and the grid of screen pixels
// they are counted on: enough to tell a background's colour from a rare one, for a tenth of
// what the scan of every place costs.
constexpr size_t kChoices = 8;
constexpr int32_t kSampleStepX = 13, kSampleStepY = 7;

uint32_t ChannelDistance(uint32_t a, uint32_t b) {
  uint32_t most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t x = a >> shift & 0xFF, y = b >> shift & 0xFF;
    most = std::max(most, x > y ? x - y : y - x);
  }
  return most;
}

}  // namespace

bool PictureFinder::Place::operator<(const Place& o) const {
  return std::tie(distance, y, x) > std::tie(o.distance, o.y, o.x);
}

PictureFinder::PictureFinder(PixelImage picture, int tolerance)
    : picture_(std::move(picture)), tolerance_(static_cast<uint32_t>(std::clamp(tolerance, 0, 255))) {
  if (picture_.Empty()) return;
  for (uint32_t& p : picture_.pixels) p &= 0x00FFFFFF;
  // The picture's colours by how often they occur; the commonest is its background, most
  // likely the screen's too, and the others are taken farthest from those chosen before,
  // so that at least one of them is rare wherever the picture is looked for.
  std::vector<uint32_t> sorted = picture_.pixels;
  std::sort(sorted.begin(), sorted.end());
  std::vector<uint32_t> colours;
  uint32_t commonest = sorted.front();
  size_t most = 0;
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    colours.push_back(sorted[i]);
    if (j - i > most) most = j - i, commonest = sorted[i];
    i = j;
  }
  std::vector<uint32_t> chosen{commonest};
  std::vector<uint32_t> nearest(colours.size(), UINT32_MAX);  // each colour's distance to the chosen ones
  while (chosen.size() < kChoices) {
    size_t far = 0;
    uint32_t farthest = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
      nearest[i] = std::min(nearest[i], ChannelDistance(colours[i], chosen.back()));
      if (nearest[i] > farthest) farthest = nearest[i], far = i;
    }
    if (farthest == 0) break;
    chosen.push_back(colours[far]);
  }
  // Each chosen colour at up to three places of the picture: its first, middle and last
  // pixel of that colour, which a wrong place of the screen seldom all has.
  for (uint32_t colour : chosen) {
    std::vector<int32_t> at;
    for (size_t i = 0; i < picture_.pixels.size(); ++i)
      if (picture_.pixels[i] == colour) at.push_back(static_cast<int32_t>(i));
    std::vector<Anchor> anchors;
    for (const size_t k : {size_t{0}, at.size() / 2, at.size() - 1})
      if (anchors.empty() || anchors.back().y * picture_.width + anchors.back().x != at[k])
        anchors.push_back({at[k] % picture_.width, at[k] / picture_.width, colour});
    choices_.push_back(std::move(anchors));
  }
}

void PictureFinder::ChooseAnchors(const PixelView& screen) {
  std::vector<std::pair<size_t, size_t>> seen;  // how often, which choice
  for (size_t c = 0; c < choices_.size(); ++c) {
    size_t n = 0;
    const uint32_t colour = choices_[c].front().colour;
    for (int32_t y = 0; y < screen.height; y += kSampleStepY) {
      const uint32_t* row = screen.Row(y);
      for (int32_t x = 0; x < screen.width; x += kSampleStepX) n += PixelNear(row[x], colour, tolerance_);
    }
    seen.push_back({n, c});
  }
  std::sort(seen.begin(), seen.end());
  anchors_.clear();
  for (const auto& [n, c] : seen) anchors_.insert(anchors_.end(), choices_[c].begin(), choices_[c].end());
}

PictureFinder::Band PictureFinder::BandOf(uint32_t colour) const {
  Band band{};
  for (int c = 0; c < 3; ++c) {
    const uint32_t v = colour >> (8 * c) & 0xFF;
    band.lo[c] = v > tolerance_ ? v - tolerance_ : 0;
    band.span[c] = std::min<uint32_t>(v + tolerance_, 255) - band.lo[c];
  }
  return band;
}

bool PictureFinder::MatchesAt(const PixelView& screen, int32_t x, int32_t y) const {
  for (int32_t j = 0; j < picture_.height; ++j) {
    const uint32_t* s = screen.Row(y + j) + x;
    const uint32_t* p = picture_.Row(j);
    if (tolerance_ == 0) {
      for (int32_t i = 0; i < picture_.width; ++i)
        if ((s[i] ^ p[i]) & 0x00FFFFFF) return false;
    } else {
      for (int32_t i = 0; i < picture_.width; ++i)
        if (!PixelNear(s[i], p[i], tolerance_)) return false;
    }
  }
  return true;
}

std::optional<ScreenPoint> PictureFinder::Find(const PixelView& screen, ScreenPoint origin, ScreenPoint near) {
  if (picture_.Empty() || picture_.width > screen.width || picture_.height > screen.height) return std::nullopt;
  ChooseAnchors(screen);
  // Every place whose anchors match, in one pass along the rows; then the places in
  // order of distance, each checked whole until one holds. Off a uniform background the
  // anchors leave next to no places; on one, the nearest place is checked first.
  std::vector<Place>& places = places_;
  places.clear();
  const int32_t lastX = screen.width - picture_.width, lastY = screen.height - picture_.height;
  const int64_t nearX = int64_t{near.x} - origin.x, nearY = int64_t{near.y} - origin.y;
  // The first anchor along a whole row without a branch, which the compiler turns into
  // vector instructions (a second sweep for a second anchor cost more than it saved: the
  // screen is read from memory again); a word of eight places with no hit is passed over at
  // once, and a hit is a place once every other anchor matches too.
  const Anchor& first = anchors_.front();
  const Band band = BandOf(first.colour);
  others_.clear();
  for (auto o = anchors_.begin() + 1; o != anchors_.end(); ++o)
    others_.push_back({o->y * screen.stride + o->x, o->colour});
  const auto count = static_cast<size_t>(lastX) + 1;
  hits_.assign((count + 7) / 8 * 8, 0);
  uint8_t* hits = hits_.data();
  for (int32_t y = 0; y <= lastY; ++y) {
    const uint32_t* a = screen.Row(y + first.y) + first.x;
    for (size_t x = 0; x < count; ++x) {
      const uint32_t p = a[x];
      hits[x] = static_cast<uint8_t>(((p & 0xFF) - band.lo[0] <= band.span[0]) &
                                     ((p >> 8 & 0xFF) - band.lo[1] <= band.span[1]) &
                                     ((p >> 16 & 0xFF) - band.lo[2] <= band.span[2]));
    }
    for (size_t word = 0; word < count; word += 8) {
      uint64_t eight;
      std::memcpy(&eight, hits + word, 8);
      if (eight == 0) continue;
      for (size_t x = word; x < word + 8 && x < count; ++x) {
        if (!hits[x]) continue;
        const uint32_t* at = screen.Row(y) + x;
        const bool all = std::all_of(others_.begin(), others_.end(),
                                     [&](const Other& o) { return PixelNear(at[o.offset], o.colour, tolerance_); });
        if (!all) continue;
        const auto px = static_cast<int32_t>(x);
        const int64_t dx = px - nearX, dy = y - nearY;
        places.push_back({dx * dx + dy * dy, y, px});
      }
    }
  }
  std::optional<ScreenPoint> found;
  std::make_heap(places.begin(), places.end());
  for (auto end = places.end(); end != places.begin(); --end) {
    const Place& top = places.front();
    if (MatchesAt(screen, top.x, top.y)) {
      found = ScreenPoint{origin.x + top.x, origin.y + top.y};
      break;
    }
    std::pop_heap(places.begin(), end);
  }
  return found;
}

}  // namespace mavek
