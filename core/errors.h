// Errors that reach the application's standard error handler, each with the text it shows.
#pragma once
#include <stdexcept>
#include <string>

namespace mavek {

class Error : public std::runtime_error {
 public:
  explicit Error(std::u16string text) : std::runtime_error("mavek error"), text_(std::move(text)) {}
  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
};

// A file could not be opened, read, written or replaced.
class IoError : public Error { using Error::Error; };
// A list was asked for an entry it does not have.
class ListIndexError : public Error {
 public:
  explicit ListIndexError(int index);
};
// A field's text is not an integer.
class ConvertError : public Error { using Error::Error; };

// The text the standard error handler shows for any exception.
std::u16string ErrorText(const std::exception& e);

}  // namespace mavek
