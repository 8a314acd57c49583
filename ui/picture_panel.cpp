// The parameter panel of "Ждать картинку": what it shows, checks and makes, and Ctrl+Q under
// it, which takes the picture of the panel's size around the pointer.
#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "core/record/picture_step.h"
#include "core/record/waits.h"
#include "ui/parameter_box.h"
#include "ui/picture_taking.h"

namespace mavek {
namespace {

// A side of the picture the field gives, 4 to 256; nothing for another text.
std::optional<int32_t> SideOf(const ui::Edit& field) {
  const auto side = TryStrToInt(field.Text());
  if (!side || *side < kPictureSideMin || *side > kPictureSideMax) return std::nullopt;
  return side;
}

constexpr char16_t kSides[] = u"\n\rШирина и высота картинки: от 4 до 256 точек.";

}  // namespace

void ParameterBox::BindPicturePanel() {
  PictureView* w = v_.pictures;
  if (!w) return;
  w->chkFollowPicture.SetChecked(true);
  w->chkPictureInWindow.SetChecked(false);
}

// The fields' values always; that a picture is held, of the size the fields give, only for a
// step made of them, so that a panel left half filled stops neither another kind's Add nor a run.
std::optional<ParamRefusal> ParameterBox::CheckWaitPicturePanel(bool making) const {
  const PictureView* w = v_.pictures;
  if (!w) return making ? std::optional<ParamRefusal>(ParamRefusal{nullptr, u"\n\rВ этом окне нет панели «Ждать картинку»."})
                        : std::nullopt;
  const auto width = SideOf(w->txtPictureWidth);
  if (!width) return ParamRefusal{&w->txtPictureWidth, kSides};
  const auto height = SideOf(w->txtPictureHeight);
  if (!height) return ParamRefusal{&w->txtPictureHeight, kSides};
  const auto tolerance = TryStrToInt(w->txtPictureTolerance.Text());
  if (!tolerance || *tolerance < 0 || *tolerance > 255) return ParamRefusal{&w->txtPictureTolerance};
  const auto ms = TryStrToInt(w->txtPictureLimit.Text());
  if (!ms || *ms < 0) return ParamRefusal{&w->txtPictureLimit};
  if (!making) return std::nullopt;
  if (!heldPicture_)
    return ParamRefusal{&w->txtPictureWidth, u"\n\rВозьмите картинку: наведите указатель на её середину и нажмите Ctrl+Q."};
  if (heldPicture_->image.width != *width || heldPicture_->image.height != *height)
    return ParamRefusal{&w->txtPictureWidth, u"\n\rРазмер картинки изменён: возьмите её снова (Ctrl+Q)."};
  return std::nullopt;
}

void ParameterBox::FillWaitPicture(TQueueEvent& e) {
  const PictureView& w = *v_.pictures;  // the check refuses the kind without the panel or its picture
  e.X = heldPictureAt_.x;
  e.Y = heldPictureAt_.y;
  e.Param = StrToInt(w.txtPictureLimit.Text());
  e.Tolerance = static_cast<uint8_t>(StrToInt(w.txtPictureTolerance.Text()));
  e.Extra[1] = static_cast<uint8_t>((w.chkFollowPicture.Checked() ? kFollowPicture : 0) |
                                    (w.chkPictureInWindow.Checked() ? kPictureInWindow : 0));
  e.Flags = w.chkPictureMayMiss.Checked() ? kMayMissBit : 0;
  if (heldPicture_) SetPicture(e, heldPicture_->image, heldPicture_->dpi);
}

void ParameterBox::ViewWaitPicture(const TQueueEvent& e) {
  heldPicture_ = PictureOf(e);
  heldPictureAt_ = {e.X, e.Y};
  if (!v_.pictures) return;
  PictureView& w = *v_.pictures;
  if (heldPicture_) {
    w.txtPictureWidth.SetText(ToDecimal16(heldPicture_->image.width));
    w.txtPictureHeight.SetText(ToDecimal16(heldPicture_->image.height));
  }
  w.imgPicture.SetPicture(heldPicture_ ? heldPicture_->image : PixelImage());
  w.txtPictureTolerance.SetText(ToDecimal16(e.Tolerance));
  w.txtPictureLimit.SetText(ToDecimal16(e.Param));
  w.chkFollowPicture.SetChecked(PointsFollowPicture(e));
  w.chkPictureInWindow.SetChecked(LooksInWindow(e));
  w.chkPictureMayMiss.SetChecked(MayMiss(e));
}

void ParameterBox::TakePictureAtPointer() {
  PictureView* w = v_.pictures;
  if (!w) return;
  const auto width = SideOf(w->txtPictureWidth), height = SideOf(w->txtPictureHeight);
  if (!width || !height) {
    dialogs_.ShowFlatDialog(kSides, mkWarning, Buttons({btnOK}));
    return;
  }
  std::optional<TakenPicture> taken = TakePicture(desktop_, desktop_.GetCursorPos(), *width, *height);
  if (!taken) {
    dialogs_.ShowFlatDialog(u"\n\rЭкран не дал картинки.", mkWarning, Buttons({btnOK}));
    return;
  }
  heldPicture_ = std::move(taken->picture);
  heldPictureAt_ = taken->topLeft;
  w->imgPicture.SetPicture(heldPicture_->image);
  // A monitor smaller than the sides asked gives less.
  w->txtPictureWidth.SetText(ToDecimal16(heldPicture_->image.width));
  w->txtPictureHeight.SetText(ToDecimal16(heldPicture_->image.height));
}

}  // namespace mavek
