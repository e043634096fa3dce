/*
 * Offers free functions that act on the widgets handed to them: emptying layouts, sizing and
 * placing windows, scrolling, showing dialogs and finding optional files. Most keep nothing
 * between calls. Two things do last: the static picture cache, and the object that
 * sizeToCurrentPage() leaves as a child of a stack, which goes on listening to that stack. The
 * lookups of the mapping file and the style sheet share fileAboveProgram(), which searches
 * relative to the program's directory rather than the working directory.
 */
#include "widgethelpers.h"

#include "paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCache>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

QString fileAboveProgram(const QString &relativePath)
{
    // The farther directory is tried first. For a program in /a/b/c/d the candidates lie under /a
    // and then /a/b, so a file present in both is taken from /a.
    for (const char *levels : {"/../../../", "/../../"}) {
        QString path = QCoreApplication::applicationDirPath() + levels + relativePath;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

QByteArray pixmapToBase64(const QPixmap &picture, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, format) ? buffer.data().toBase64() : QByteArray();
}

QCache<QUrl, QImage> &downloadedPictures()
{
    // The limit is a total cost, which means 128 pictures when they are inserted with the default
    // cost of 1. An insertion may delete older pictures, so a pointer obtained from the cache must
    // not be kept across one.
    static QCache<QUrl, QImage> cache(128);
    return cache;
}

void clearLayout(QLayout *layout)
{
    // takeAt() hands over ownership, and the item is deleted at the end of its round. A nested
    // layout is its own item, so it is cleared before it is destroyed; deleting it alone would
    // leave its widgets behind.
    while (const std::unique_ptr<QLayoutItem> item{layout->takeAt(0)}) {
        if (QLayout *nested = item->layout()) {
            clearLayout(nested);
        } else if (QWidget *widget = item->widget()) {
            widget->hide();
            // Deferred, because the widget may be the sender of the signal being handled. Hiding
            // it first keeps it from showing until the event loop deletes it.
            widget->deleteLater();
        }
    }
}

void emptyLayout(QLayout *layout)
{
    // Deleting an item does not delete its widget, which stays a child of its parent and can be
    // put into a layout again.
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

void fitComboToNames(QComboBox &box)
{
    // As wide as its first entry, the prompt; a long name is cut in the box and whole in its list.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // The entries must be filled in beforehand, since both widths are taken from them once and do
    // not follow later changes.
    const QSize prompt(box.fontMetrics().horizontalAdvance(box.itemText(0)), box.fontMetrics().height());
    // With this policy and a length of 0, the size hint no longer grows with the longest entry;
    // the minimum width set next decides instead.
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(0);
    // The style adds the frame and the arrow to the bare text size.
    box.setMinimumWidth(box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, prompt, &box).width());
    QAbstractItemView *list = box.view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width());
}

int widthForTitle(const QWidget &window)
{
    // Window managers draw the title in a font of their own, most often bold and no larger than the application's.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    constexpr int barItems = 10; // the icon and three buttons, two lines and a half each with their margins
    const int wanted = metrics.horizontalAdvance(window.windowTitle()) + barItems * metrics.height();
    return std::min(wanted, window.screen()->availableGeometry().width());
}

void centreOver(QWidget &window, const QWidget &owner)
{
    const QRect screen = owner.screen()->availableGeometry();
    QRect place = window.rect();
    place.moveCenter(owner.mapToGlobal(owner.rect().center()));
    // On a screen 1920 wide starting at 0, a window 400 wide may start at 1520 at most; right() is
    // 1919, hence the + 1. If the window is larger than the screen, the outer qMax wins and its
    // top left corner stays visible. The window's size must be settled before the call.
    window.move(qMax(screen.left(), qMin(place.left(), screen.right() + 1 - place.width())),
                qMax(screen.top(), qMin(place.top(), screen.bottom() + 1 - place.height())));
}

namespace {

/// The scroll areas whose content holds the widget, the innermost first.
QList<QScrollArea *> scrollAreasHolding(const QWidget &widget)
{
    QList<QScrollArea *> areas;
    for (QWidget *each = widget.parentWidget(); each; each = each->parentWidget()) {
        // The area's own parts, such as its scroll bars, are its descendants too but do not scroll
        // with the content. The content widget itself does not count as held either.
        if (auto *area = qobject_cast<QScrollArea *>(each);
            area && area->widget() && area->widget()->isAncestorOf(&widget))
            areas.append(area);
    }
    return areas;
}

} // namespace

void scrollToTopOf(const QWidget &widget)
{
    // The order matters: scrolling an inner area moves the widget within the outer content, so the
    // outer position has to be read afterwards.
    for (QScrollArea *area : scrollAreasHolding(widget)) {
        const QPoint corner = widget.mapTo(area->widget(), QPoint());
        area->horizontalScrollBar()->setValue(corner.x());
        area->verticalScrollBar()->setValue(corner.y());
    }
}

void bringIntoView(QWidget &widget)
{
    for (QScrollArea *area : scrollAreasHolding(widget))
        area->ensureWidgetVisible(&widget);
}

namespace {

constexpr char ownPolicy[] = "sizePolicyWhenShown";

/// Gives every page its own size policy when it is the current one, and one that asks for no room otherwise.
void applyCurrentPagePolicies(const QStackedWidget &stack)
{
    for (int i = 0; i < stack.count(); ++i) {
        QWidget *page = stack.widget(i);
        // Saved once, before the first overwrite; a later run would otherwise record the Ignored
        // policy as the page's own. A policy that other code sets on the page afterwards is
        // replaced by the saved one.
        if (!page->property(ownPolicy).isValid())
            page->setProperty(ownPolicy, QVariant::fromValue(page->sizePolicy()));
        // The stack's layout takes no size hint from a page whose policy is Ignored.
        page->setSizePolicy(page == stack.currentWidget() ? page->property(ownPolicy).value<QSizePolicy>()
                                                          : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
}

/// A page that joins the stack hidden emits nothing; its joining asks the stack for a new layout, which sets the
/// policies again.
class CurrentPageSizer : public QObject
{
public:
    // Being a child of the stack, this object is deleted with it and needs no other owner.
    explicit CurrentPageSizer(QStackedWidget &stack) : QObject(&stack), m_stack(stack)
    {
        stack.installEventFilter(this);
        connect(&stack, &QStackedWidget::currentChanged, this, [this] { applyCurrentPagePolicies(m_stack); });
        applyCurrentPagePolicies(stack);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter runs before the stack handles the request, so the new layout sees the fresh
        // policies. Setting an unchanged policy has no effect, so this does not request layouts
        // endlessly.
        if (event->type() == QEvent::LayoutRequest)
            applyCurrentPagePolicies(m_stack);
        return false;
    }

private:
    QStackedWidget &m_stack;
};

} // namespace

void sizeToCurrentPage(QStackedWidget &stack)
{
    constexpr char sized[] = "sizedToCurrentPage";
    // The mark on the stack makes repeated calls harmless: a second one adds no further filter.
    if (!stack.property(sized).toBool()) {
        stack.setProperty(sized, true);
        new CurrentPageSizer(stack);
    }
}

QStackedWidget &stackOf(const QTabWidget &tabs)
{
    // A tab widget keeps its pages in a stack that is its direct child. The search goes no deeper,
    // so stacks inside the pages are not found.
    return *tabs.findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

int execCentredOver(QDialog &dialog, const QWidget &owner)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    centreOver(dialog, owner);
    return dialog.exec();
}

void showMessageBox(const QString &text)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

void showMessageBoxf(const char *text)
{
    // The bytes are read in the system's 8-bit encoding.
    showMessageBox(QString::fromLocal8Bit(text));
}

QString mappingFilePath()
{
    return fileAboveProgram("ressource/mapping.ini");
}

int checkResourceFiles()
{
    // The first file that is absent ends the check, so the user sees one message at most. An empty
    // path from mappingFilePath() counts as absent.
    for (const QString &path : {configFilePath(), mappingFilePath()}) {
        if (!QFile::exists(path)) {
            QMessageBox::critical(nullptr, {}, "Impossible de trouver le fichier :\n" + path);
            return -1;
        }
    }
    return 0;
}

QString loadStyleSheet()
{
    QFile file(fileAboveProgram("css/stylepc.css"));
    return file.exists() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
