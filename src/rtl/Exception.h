#pragma once
// Exception kinds of the runtime layer. Every exception the system raises derives from Exception,
// so a step that catches its own failures can report `what()` the same way for all of them.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number, colour or date of the expected form.
class EConvertError : public Exception { using Exception::Exception; };
// An index outside a list; the message carries the index.
class EListError : public Exception { using Exception::Exception; };
// Arithmetic that the hardware would have trapped (division by zero, invalid operation).
class EMathError : public Exception { using Exception::Exception; };
// A file that cannot be read or written; the message names the file and the reason.
class EInOutError : public Exception { using Exception::Exception; };
// An object asked for an interface it does not have.
class EIntfCastError : public Exception { using Exception::Exception; };

[[noreturn]] void ThrowListIndexError(long long index);

}  // namespace rtl
