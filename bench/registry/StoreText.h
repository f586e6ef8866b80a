#pragma once
// Registry store texts of a given size, shaped like a well-used HKEY_CLASSES_ROOT: one
// extension key and five keys of its file type (the type, DefaultIcon, shell, open, command).
#include <QByteArray>

namespace registry_bench {

QByteArray storeText(int keys);

} // namespace registry_bench
