#pragma once
// A file picker that answers what the test set, and remembers what it was asked.
#include "player/FilePicker.h"

namespace player_test {

class FakePicker : public player::FilePicker {
public:
    std::optional<QStringList> answer; // the picked files; nothing: the user cancels
    QStringList filters; // the filter of each request, in order

    std::optional<QStringList> pickFiles(const QString& filter) override
    {
        filters << filter;
        return answer;
    }
};

} // namespace player_test
