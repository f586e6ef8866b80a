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

// A failure told in our words, with what went wrong underneath on a line of its own, so that
// wrapping an error keeps its cause ("Unable to write to /a/game.ini" + "Permission denied").
QString withCause(const QString& text, const QString& cause);

} // namespace platform
