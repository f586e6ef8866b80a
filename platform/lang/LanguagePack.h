#pragma once
// LanguagePack (TLang of the classic player): re-labels the object tree that owns it from a
// language file, an INI file per language in a language folder. Captions and lists the file
// lacks are written into it from the current texts, so that loading an incomplete file turns it
// into a complete template for translators. The file format is in docs/languages.md.
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class IniFile;

class LanguagePack : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString version READ version WRITE ignoreVersion)
    Q_PROPERTY(QString langDir READ langDir WRITE setLangDir)
    Q_PROPERTY(QString defLang READ defLang WRITE setDefLang)
    Q_PROPERTY(QString pageLayout READ pageLayout WRITE setPageLayout)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize)

public:
    // The owner is the tree that gets re-labelled, and this component's parent.
    explicit LanguagePack(QObject* owner);

    static QString version() { return QStringLiteral("0.1"); }
    void ignoreVersion(const QString&) { }

    // Relative to the current folder, not the program folder.
    QString langDir() const { return langDir_; }
    void setLangDir(const QString& folder) { langDir_ = folder; }
    // The language name written into every file loaded.
    QString defLang() const { return defLang_; }
    void setDefLang(const QString& name) { defLang_ = name; }
    // The section of the owner's texts; the owner's object name when empty at a load.
    QString pageLayout() const { return pageLayout_; }
    void setPageLayout(const QString& section) { pageLayout_ = section; }
    QString fontName() const { return fontName_; }
    void setFontName(const QString& face) { fontName_ = face; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int points) { fontSize_ = points; }

    // Re-labels the owner from folder\name.ini ("Default" for an empty or unknown name). Throws
    // the INI layer's write error or a conversion error; what was applied before stays applied.
    void loadLanguage(const QString& name);

    // The numbered strings of the last load.
    const QStringList& langStrings() const { return strings_; }
    // One of them; throws ListIndexError outside 0..count-1.
    QString langString(int index) const;

signals:
    // Before each of the owner's components (readCount = its index), then (1, 1) at the end.
    void progress(int totalSize, int readCount);
    void done();

private:
    void relabel(QObject* component, const QString& key, IniFile& file);

    QObject* owner_;
    QString langDir_ = QStringLiteral("Language");
    QString defLang_ = QStringLiteral("Chinese Simplified(中文简体)");
    QString pageLayout_;
    QString fontName_;
    int fontSize_ = 0;
    QStringList strings_;
};

} // namespace platform
