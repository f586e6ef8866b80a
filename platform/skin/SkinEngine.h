#pragma once
// The program's skin engine: one per program. The built-in skin is active from construction;
// a skin file replaces it only when the whole file loaded (all or nothing). Applying re-styles
// every window of the program, menus and pop-ups included, through the application's style and
// palette.
#include "platform/skin/Skin.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <memory>

namespace platform::skin {

class SkinEngine : public QObject {
    Q_OBJECT
public:
    explicit SkinEngine(QObject* parent = nullptr);
    ~SkinEngine() override;

    // Loads and applies a `.skn` file. A file that does not exist changes nothing and gives
    // false; a broken one throws platform::Error and the current skin stays.
    bool loadSkinFile(const QString& path);
    void applySkin(Skin skin);
    void applyBuiltInSkin();

    // Skinning off shows the plain look of the platform; on again shows the current skin.
    void setActive(bool active);
    bool isActive() const { return active_; }

    const Skin& currentSkin() const { return *current_; }
    QString currentSkinName() const { return current_->description.name; }
    // The file the current skin came from; empty for the built-in skin.
    QString currentSkinFile() const { return current_->sourceFile; }

signals:
    void skinChanged();

private:
    void install();
    void uninstall();

    std::shared_ptr<const Skin> current_;
    bool active_ = true;
    QString plainStyleName_;
    QPalette plainPalette_;
    QFont plainFont_;
};

} // namespace platform::skin
