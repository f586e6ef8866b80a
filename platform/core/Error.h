#pragma once
// Errors carry the text the user sees; one central error box shows those nobody catches.
#include <QString>
#include <stdexcept>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& text)
        : std::runtime_error(text.toStdString())
        , text_(text)
    {
    }
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// The index error every list reports: "List index out of bounds (%d)".
class ListIndexError : public Error {
public:
    explicit ListIndexError(int index);
};

QString listIndexErrorText(int index);

} // namespace platform
