#pragma once
// The help engine, loaded on first successful use: chmlib, opened by name at run time so that a
// system without it still starts, and says so when help is asked for. Like the classic loader,
// it is remembered only once the library and every entry point were found; a failed request
// tries again next time.
#include <QString>
#include <chm_lib.h>
#include <memory>
#include <optional>

class QLibrary;

namespace platform::help {

struct ChmApi {
    chmFile* (*open)(const char* file) = nullptr;
    void (*close)(chmFile* h) = nullptr;
    int (*resolveObject)(chmFile* h, const char* path, chmUnitInfo* ui) = nullptr;
    LONGINT64(*retrieveObject)
    (chmFile* h, chmUnitInfo* ui, unsigned char* buf, LONGUINT64 addr, LONGINT64 len) = nullptr;
    int (*enumerate)(chmFile* h, int what, CHM_ENUMERATOR e, void* context) = nullptr;
};

// The texts of the two failures, as the standard error box shows them.
QString libraryMissingText();
QString entryPointMissingText();

class ChmLibrary {
public:
    // The library's usual name on this system.
    static QString defaultLibraryFile();

    explicit ChmLibrary(QString libraryFile = defaultLibraryFile());
    ~ChmLibrary();

    // The entry points, loading the library first when needed; throws platform::Error with
    // libraryMissingText() or entryPointMissingText().
    const ChmApi& api();
    bool isLoaded() const { return api_.has_value(); }

private:
    QString libraryFile_;
    std::unique_ptr<QLibrary> library_;
    std::optional<ChmApi> api_;
};

} // namespace platform::help
