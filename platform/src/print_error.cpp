/*
 * Gives PrintError values their own std::error_category, so that they travel in a std::error_code
 * like system errors and yield a readable message.
 */
#include "platform/print_error.hpp"

#include <string>

namespace platform {
namespace {

class Category final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "print"; }
  [[nodiscard]] std::string message(int error) const override {
    switch (static_cast<PrintError>(error)) {
      case PrintError::kShortWrite:
        return "standard output took only part of the line";
      case PrintError::kLineTooLong:
        return "line too long to print";
    }
    return "unknown print error";
  }
};

}  // namespace

// Error categories compare by address, so callers must share this one object.
const std::error_category& PrintErrorCategory() noexcept {
  static const Category category;
  return category;
}

}  // namespace platform
