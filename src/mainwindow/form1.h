#pragma once

#include "page/pagedocument.h"
#include "platform/commondialog.h"
#include "saving/pagesaving.h"
#include "platform/platform.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <memory>

class DirectoryList;
class DocumentBinding;
class EntryGatherer;
class DriveList;
class FileList;
class ListControl;
class ShapeControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class finish;
class frmAbout;

// The main window. Its controls show the page document: the selected files, the page style and
// the column count. Controls and handlers carry the design's names.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const Platform &platform, QWidget *parent = nullptr);
    ~Form1() override;

    QString fname; // the file name chosen by the last Save As that was not cancelled

    QPushButton *Command1;  // 清除
    QPushButton *Command2;  // 生成
    QPushButton *Command3;  // 退出
    QPushButton *Command4;  // ----->>
    QPushButton *Command5;  // <<-----
    QPushButton *Command6;  // page background colour
    QPushButton *Command7;  // table border colour
    QPushButton *Command8;  // 关于
    QPushButton *Command9;  // title font
    QPushButton *Command10; // table background colour
    QPushButton *Command11; // cell font
    QLineEdit *Text1;       // column count
    QLineEdit *Text2;       // title: text, colours and font of the title
    QLabel *Label1;
    QLabel *Label2;         // hint line
    QLabel *Label3;         // table preview: cell colours and font
    QLabel *Label6;
    QLabel *Label7;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QCheckBox *Check1;      // short captions
    ListControl *List1;     // the selected files
    FileList *File1;
    DirectoryList *Dir1;
    DriveList *Drive1;
    QLabel *Picture1;
    ShapeControl *Shape1;   // table preview: border colour
    std::unique_ptr<CommonDialog> CommonDialog1; // Save As
    std::unique_ptr<CommonDialog> CommonDialog2; // title font
    std::unique_ptr<CommonDialog> CommonDialog3; // page background colour
    std::unique_ptr<CommonDialog> CommonDialog4; // table background colour and cell font
    std::unique_ptr<CommonDialog> CommonDialog5; // table border colour

    // The page document as the controls show it now.
    PageDocument document() const;
    // Writes the page to fname, in the format of the Save As type chosen last; on failure
    // errorMessage says why (nothing when a modern page was cancelled). A complete page leaves
    // every entry of List1 selected, the last one current.
    bool buldhtm(const QString &fname, QString *errorMessage);

    // Appends files to List1 as a drop of them would: a folder gives the files directly inside it,
    // entries listed already are skipped, and the hint line says what was added and skipped. A
    // single page that Listweave wrote is opened instead when the user answers so; after a drop,
    // once the drop has ended.
    void appendPaths(const QStringList &paths);
    void appendUrls(const QList<QUrl> &urls);

    // Replaces the list and the style with those a page that Listweave wrote was made from, so it
    // can be carried on; the next Save As proposes it. A page that cannot be read is named in a
    // warning, and nothing changes. Returns whether the page was opened.
    bool openPage(const QString &pageFile);

    finish *completionDialog() const;
    frmAbout *aboutBox() const;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void List1_Click();
    void List1_DblClick();
    void Text1_Change();
    void openPageDialog(); // Ctrl+O: the design has no menu

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void setTabOrderByIndex();
    void connectHandlers();
    void openOnProcessDirectory();
    void warn(const QString &text, const QString &title);
    // Writes the modern page with a progress dialog; Cancel writes nothing and says nothing.
    SaveOutcome writeModernPage(const QString &fileName, const PageDocument &document, QString *errorMessage);
    // Shows a hint on Label2, narrowed to fit its box.
    void showHint(const QString &hint);
    void chooseColour(CommonDialog &dialog, ColourValue current, const std::function<void(ColourValue)> &store);
    void chooseFont(CommonDialog &dialog, QWidget *target);
    template<typename Add>
    void appendGathered(Add add);
    void setUpReopening();
    void askToReopen(const QString &pageFile, const PageDocument &page);
    void restorePage(const QString &pageFile, const PageDocument &page);
    // The page read, or nothing after a warning that says why it cannot be.
    std::optional<PageDocument> readPageOrWarn(const QString &path);
    // Whether the list may be replaced by pageFile's: asked when it changed since the page last
    // saved or opened, as Save As asks before writing over a file.
    bool mayReplaceList(const QString &pageFile);
    // The page last saved or opened: Ctrl+O starts in its folder, and the list as it is now is
    // the one saved.
    void rememberPage(const QString &pageFile);

    Platform m_platform;
    std::unique_ptr<DocumentBinding> m_document;
    std::unique_ptr<CommonDialog> m_openDialog; // pages to open again
    QStringList m_savedEntries; // the list as the page last saved or opened holds it
    QPixmap m_background;
    QPointer<finish> m_finish;
    QPointer<frmAbout> m_about;
};
