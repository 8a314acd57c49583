// Playback and recording from the editor: "Старт" plays the window's queue with its settings
// (the stop key watching, the window out of the way, the progress in its title, the picture
// of a stop kept), "Запись" appends the person's input to the queue, and the global keys'
// presses start either from any program. The window's hot keys are let go meanwhile.
#pragma once
#include <cstdint>

#include "platform/input_recorder.h"
#include "platform/picture_files.h"
#include "ui/parameter_box.h"

namespace mavek {

class PlayAndRecord : public ParameterBox {
 public:
  // Playback. "Старт" plays with the window out of the way (ui/step_aside.h); without
  // stepAside the window stays where it is.
  void btnStartClick(ui::Control* sender);
  void PlayQueueOfWindow(bool stepAside);
  // "до остановки": the queue repeats until the stop key ends it, and "Повторить" is greyed.
  void TakeRepeatUntilStopped(ui::Control* sender);
  // The picture of the screen when a run stops before a step, kept in the pictures' folder.
  void UsePictureFiles(PictureFiles* pictures) { pictures_ = pictures; }

  // Recording: the person's input appended to the queue.
  void UseRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  void RecordInput(ui::Control* sender);
  void AppendRecording(const recording::RecordedInput& input, int32_t anywayPause);

  // The global keys' presses: each plays or records as its button does, the window staying
  // where it is and coming up for a refusal.
  void PlayFromAnyProgram();
  void RecordFromAnyProgram();

 protected:
  using ParameterBox::ParameterBox;
  ~PlayAndRecord() = default;

 private:
  // Whether a global key's press is answered now: the key is held and no modal window or
  // recording is in the way.
  bool GlobalKeyAnswered(int id) const;

  InputRecorder* recorder_ = nullptr;
  PictureFiles* pictures_ = nullptr;
};

}  // namespace mavek
