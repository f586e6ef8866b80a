/*
 * Finds chmlib at run time and hands out its functions as a table. api() does the work until it
 * first succeeds and from then on returns the stored table. Its address stays the same for the
 * life of the object, which lets a ChmFile keep a reference to it.
 */
#include "platform/help/ChmLibrary.h"

#include "platform/core/Error.h"

#include <QLibrary>

namespace platform::help {

QString libraryMissingText()
{
    return QStringLiteral("HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!");
}

QString entryPointMissingText()
{
    return QStringLiteral("Function HTMLHELP cannot loaded!");
}

QString ChmLibrary::defaultLibraryFile()
{
    return QStringLiteral("libchm.so.1");
}

ChmLibrary::ChmLibrary(QString libraryFile)
    : libraryFile_(std::move(libraryFile))
{
}

// The library stays loaded until the program ends (QLibrary does not unload on destruction).
ChmLibrary::~ChmLibrary() = default;

const ChmApi& ChmLibrary::api()
{
    if (api_)
        return *api_;
    // Each attempt gets its own QLibrary, and the members are set only after all lookups succeed,
    // so a failure leaves them empty for the next call.
    auto library = std::make_unique<QLibrary>(libraryFile_);
    if (!library->load())
        throw Error(libraryMissingText());
    ChmApi api;
    auto find = [&](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library->resolve(name));
        return entry != nullptr;
    };
    const bool complete = find(api.open, "chm_open") && find(api.close, "chm_close")
        && find(api.resolveObject, "chm_resolve_object") && find(api.retrieveObject, "chm_retrieve_object")
        && find(api.enumerate, "chm_enumerate");
    if (!complete) {
        library->unload();
        throw Error(entryPointMissingText());
    }
    library_ = std::move(library);
    api_ = api;
    return *api_;
}

} // namespace platform::help
