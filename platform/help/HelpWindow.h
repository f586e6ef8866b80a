#pragma once
// The help window: the file's table of contents beside a browser that reads its pages from the
// help file itself, links between pages included.
#include "platform/help/ChmFile.h"
#include "platform/help/Sitemap.h"

#include <QTextBrowser>
#include <QWidget>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform::help {

// Pages live at chm:///<path inside the file>.
QUrl topicUrl(const QString& objectPath);

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(std::shared_ptr<const ChmFile> file, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::shared_ptr<const ChmFile> file_;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(std::shared_ptr<const ChmFile> file, QWidget* parent = nullptr);

    void showTopic(const QString& objectPath);
    // The topic shown, as a path inside the file ("/index.html").
    QString currentTopic() const;
    const ChmFile& file() const { return *file_; }

    QTreeWidget* contents() const { return contents_; }
    HelpBrowser* browser() const { return browser_; }

private:
    void addEntries(QTreeWidgetItem* parent, const std::vector<ContentsEntry>& entries);
    void followLink(const QUrl& url);
    void selectInContents(const QString& topic);

    std::shared_ptr<const ChmFile> file_;
    QTreeWidget* contents_ = nullptr;
    HelpBrowser* browser_ = nullptr;
};

} // namespace platform::help
