#include "foldericons.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

namespace {

// Qt's own picture of a folder, read as the PNG file it is: an image reader allowed to detect the
// format, even one told it, first loads every image format plugin installed to ask them, which
// took a tenth of the main window's start. Null when this Qt has no such picture.
QPixmap builtInPicture(const QString &name, int size)
{
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size),
                        QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon builtInIcon(const QString &name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        const QPixmap picture = builtInPicture(name, size);
        if (picture.isNull())
            return {};
        icon.addPixmap(picture);
    }
    return icon;
}

// Qt's own styles show a folder from the icon theme when it has one, and otherwise from Qt's
// pictures, which list items show in their closed state only; other styles are asked.
QIcon folderIcon(const QStyle *style, QStyle::StandardPixmap which, const QString &themeName,
                 const QString &pictureName, std::initializer_list<int> sizes)
{
    const QString styleName = style->name();
    if (styleName != QLatin1String("fusion") && styleName != QLatin1String("windows"))
        return style->standardIcon(which);
    if (QApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()) {
        const QIcon themed = QIcon::fromTheme(themeName);
        if (!themed.isNull())
            return themed;
    }
    const QIcon builtIn = builtInIcon(pictureName, sizes);
    return builtIn.isNull() ? style->standardIcon(which) : builtIn;
}

} // namespace

FolderIcons FolderIcons::of(const QStyle *style)
{
    return {folderIcon(style, QStyle::SP_DirOpenIcon, QStringLiteral("folder-open"), QStringLiteral("diropen"), {16}),
            folderIcon(style, QStyle::SP_DirIcon, QStringLiteral("folder"), QStringLiteral("dirclosed"), {16, 32, 128})};
}
