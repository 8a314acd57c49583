// "Запись": the person's input, recorded while the window is minimized, appended to the queue.
#include "core/encoding/decimal.h"
#include "recording/convert.h"
#include "ui/play_and_record.h"

namespace mavek {
namespace {

// One message for everything that had no kind in a queue: how much and why.
std::u16string DroppedText(const recording::Recording& r) {
  static constexpr const char16_t* kReasons[recording::kDropReasonCount] = {
      u"сочетания с клавишей Win",
      u"боковые кнопки мыши",
      u"горизонтальная прокрутка",
      u"действия вне мониторов",
      u"символы, которых нет в кодировке Windows-1251",
      u"нажатия Caps Lock",
      u"не успели записаться",
  };
  std::u16string text = u"\n\rНе записано действий: " + ToDecimal16(r.DroppedTotal()) + u".";
  for (int i = 0; i < recording::kDropReasonCount; ++i)
    if (r.dropped[i] > 0) text += u"\n\r" + std::u16string(kReasons[i]) + u": " + ToDecimal16(r.dropped[i]);
  return text;
}

}  // namespace

void PlayAndRecord::RecordInput(ui::Control*) {
  txtXCoordExit(v_.frmMain.ActiveControl());  // the fields are checked first, as Add does
  if (g_.ParamError || !recorder_ || recorder_->Recording()) return;
  // The pointer hot key is let go, so that a person's Ctrl+Q reaches the program recorded.
  UnregisterCursorHotKey();
  ReleaseGlobalKeys();  // the global keys too: their presses meanwhile are the person's input
  const int32_t pause = g_.AnywayPause;  // the queue's pause when recording starts
  recorder_->Start([this, pause](recording::RecordedInput input) { Guarded([&] { AppendRecording(input, pause); }); });
}

void PlayAndRecord::AppendRecording(const recording::RecordedInput& input, int32_t anywayPause) {
  if (TakesCtrlQ(v_.lstAllEvents.ItemIndex())) RegisterCursorHotKey();
  TakeGlobalKeys(false);
  // The record key's own presses are not recorded: the one that started it and any later one.
  const recording::Recording r = recording::Convert(input, {anywayPause, g_.KeyComboFlags, hotKeys().record});
  if (!r.events.empty()) {
    {
      const QueueBatch batch(*this);
      for (const TQueueEvent& e : r.events) AppendRecord(std::make_unique<TQueueEvent>(e));  // known codes only
    }
    g_.QueueSaved = false;
  }
  if (r.DroppedTotal() > 0) dialogs_.ShowFlatDialog(DroppedText(r), mkInformation, Buttons({btnOK}));
}

void PlayAndRecord::RecordFromAnyProgram() {
  if (!GlobalKeyAnswered(kRecordKeyId)) return;
  BroughtUpOnRefusal([&] { RecordInput(nullptr); });
}

}  // namespace mavek
