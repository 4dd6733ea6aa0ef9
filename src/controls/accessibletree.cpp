#include "accessibletree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QGroupBox>
#include <QWidget>

namespace {

const char decorativeProperty[] = "listweaveDecorative";

bool isDecorative(const QWidget *widget)
{
    return widget->property(decorativeProperty).toBool();
}

// The controls a screen reader finds in a container: its child widgets in stacking order, with
// the contents of a decorative child in place of the child itself.
void collectAnnounced(const QWidget *container, QList<QWidget *> *announced)
{
    for (QObject *object : container->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        if (isDecorative(child))
            collectAnnounced(child, announced);
        else
            announced->append(child);
    }
}

// A window or frame whose decorative controls go unannounced. Qt reads a plain top-level
// widget as a filler; here it is a frame.
class AccessibleContainer : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(announcedChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = announcedChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object())
            return -1;
        return int(announcedChildren().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        // A frame without a name of its own is named by its caption, as Qt names it.
        if (kind == QAccessible::Name && text.isEmpty())
            if (const auto *box = qobject_cast<const QGroupBox *>(widget()))
                return box->title();
        return text;
    }

private:
    QList<QWidget *> announcedChildren() const
    {
        QList<QWidget *> children;
        collectAnnounced(widget(), &children);
        return children;
    }
};

// Asked for each class of an object, the most derived first.
QAccessibleInterface *containerInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QGroupBox"))
        return new AccessibleContainer(widget, QAccessible::Grouping);
    if (className == QLatin1String("QDialog"))
        return new AccessibleContainer(widget, QAccessible::Dialog);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new AccessibleContainer(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void hideFromScreenReaders(QWidget *control)
{
    control->setProperty(decorativeProperty, true);
}

void installAccessibleTree()
{
    static const bool installed = [] {
        QAccessible::installFactory(containerInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
