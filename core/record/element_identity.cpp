#include "core/record/element_identity.h"

#include "core/encoding/decimal.h"

namespace mavek {
namespace {

void Put32(uint32_t v, std::string& out) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutString(std::u16string_view s, std::string& out) {
  out.push_back(static_cast<char>(s.size()));
  out.push_back(static_cast<char>(s.size() >> 8));
  for (const char16_t c : s) {
    out.push_back(static_cast<char>(c));
    out.push_back(static_cast<char>(c >> 8));
  }
}

// Reads the data from the front; any read past its end spoils it.
class Reader {
 public:
  explicit Reader(std::string_view data) : d_(data) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ == d_.size(); }

  uint32_t U32() {
    if (d_.size() - at_ < 4) return Fail(), 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(d_[at_ + i])) << (8 * i);
    at_ += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

  std::u16string String() {
    if (d_.size() - at_ < 2) return Fail(), std::u16string();
    const size_t n = Unit(at_);
    at_ += 2;
    if ((d_.size() - at_) / 2 < n) return Fail(), std::u16string();
    std::u16string s(n, u'\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char16_t>(Unit(at_ + 2 * i));
    at_ += 2 * n;
    return s;
  }

 private:
  uint16_t Unit(size_t at) const {
    return static_cast<uint16_t>(static_cast<uint8_t>(d_[at]) | static_cast<uint8_t>(d_[at + 1]) << 8);
  }
  void Fail() {
    ok_ = false;
    at_ = d_.size();
  }
  std::string_view d_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The words of the roles a recorder meets most; the others are named by their number.
struct RoleWord {
  uint32_t role;
  const char16_t* word;
};
constexpr RoleWord kRoleWords[] = {
    {0x0C, u"пункт меню"}, {0x1D, u"ячейка"},  {0x1E, u"ссылка"},         {0x22, u"элемент списка"},
    {0x24, u"узел дерева"}, {0x25, u"вкладка"}, {0x29, u"текст"},          {0x2B, u"кнопка"},
    {0x2C, u"флажок"},      {0x2D, u"переключатель"}, {0x2E, u"поле со списком"}, {0x38, u"кнопка-меню"},
};

}  // namespace

std::u16string ElementText(std::u16string_view text) {
  if (text.size() <= kElementTextMax) return std::u16string(text);
  return std::u16string(text.substr(0, kElementTextMax - 1)) + u'*';
}

std::string EncodeElement(const ElementIdentity& element) {
  std::string out;
  for (const int32_t v : {element.width, element.height, element.offsetX, element.offsetY, element.control.id,
                          element.control.instance})
    Put32(static_cast<uint32_t>(v), out);
  PutString(element.control.className, out);
  PutString(element.control.text, out);
  if (element.windowless) {
    Put32(element.role, out);
    Put32(static_cast<uint32_t>(element.index), out);
    PutString(element.name, out);
  }
  return out;
}

std::optional<ElementIdentity> DecodeElement(std::string_view data, bool windowless) {
  Reader r(data);
  ElementIdentity element;
  element.windowless = windowless;
  for (int32_t* v : {&element.width, &element.height, &element.offsetX, &element.offsetY, &element.control.id,
                     &element.control.instance})
    *v = r.I32();
  element.control.className = r.String();
  element.control.text = r.String();
  if (windowless) {
    element.role = r.U32();
    element.index = r.I32();
    element.name = r.String();
  }
  const auto fits = [](const std::u16string& s) { return s.size() <= kElementTextMax; };
  if (!r.ok() || !r.AtEnd() || element.width < 0 || element.height < 0 || !fits(element.control.className) ||
      !fits(element.control.text) || !fits(element.name))
    return std::nullopt;
  return element;
}

bool HoldsElement(const TQueueEvent& e) {
  return e.Data.Held() && DecodeElement(e.Data.Bytes(), (e.Extra[1] & kWindowless) != 0).has_value();
}

ElementIdentity ElementOf(const TQueueEvent& e) {
  return DecodeElement(e.Data.Bytes(), (e.Extra[1] & kWindowless) != 0).value_or(ElementIdentity{});
}

void SetElement(TQueueEvent& e, const ElementIdentity& element) {
  e.Data = StepData(EncodeElement(element));
  e.Extra[1] = static_cast<uint8_t>((e.Extra[1] & ~kWindowless) | (element.windowless ? kWindowless : 0));
}

bool IdentifiesSomething(const ElementIdentity& element) {
  if (element.windowless) return element.role != 0 && (!element.name.empty() || element.index > 0);
  const ControlIdentity& c = element.control;
  return !c.className.empty() && (c.id != 0 || !c.text.empty() || c.instance > 0);
}

std::u16string ElementWhat(const ElementIdentity& element) {
  const std::u16string& text = element.windowless ? element.name : element.control.text;
  if (!text.empty()) return u"«" + text + u"»";
  if (!element.windowless && element.control.id != 0) return u"ID " + ToDecimal16(element.control.id);
  return u"№" + ToDecimal16(element.windowless ? element.index : element.control.instance);
}

std::u16string ElementKind(const ElementIdentity& element) {
  if (!element.windowless) return element.control.className;
  for (const RoleWord& r : kRoleWords)
    if (r.role == element.role) return r.word;
  return u"роль " + ToDecimal16(static_cast<int64_t>(element.role));
}

}  // namespace mavek
