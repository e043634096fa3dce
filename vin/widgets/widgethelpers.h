#pragma once

#include <QByteArray>
#include <QString>

template <class Key, class T>
class QCache;
class QComboBox;
class QDialog;
class QImage;
class QLayout;
class QPixmap;
class QStackedWidget;
class QTabWidget;
class QUrl;
class QWidget;

/// The base64 text of a picture saved in the given format, or an empty array when it cannot be saved.
QByteArray pixmapToBase64(const QPixmap &picture, const char *format);

/// The pictures downloaded for the widgets that show one from an address, shared by all of them. It holds images
/// rather than pixmaps, because it outlives the application object, which pixmaps must not.
QCache<QUrl, QImage> &downloadedPictures();

/// Empties a layout, nested ones included. Its widgets are hidden at once and deleted later.
void clearLayout(QLayout *layout);

/// Takes every item out of a layout and leaves its widgets as they are.
void emptyLayout(QLayout *layout);

/// Keeps a combo box as narrow as a few words whatever its entries, and opens its list as wide as the longest one.
void fitComboToNames(QComboBox &box);

/// The width at which a window's title bar shows its title whole, within its screen's free width: the title in a
/// bold font, beside the bar's icon and buttons.
int widthForTitle(const QWidget &window);

/// Moves a window so that it is centred over a widget, without leaving the screen.
void centreOver(QWidget &window, const QWidget &owner);

/// Keeps a window whole on its screen, title bar and borders included, each time it is shown or comes back from being
/// maximised: once the window manager has framed it, a window that overflows the screen's free area shrinks into it,
/// as far as its minimum size lets it, and moves into it. What the user does with the window afterwards is left alone.
void keepFramedOnScreen(QWidget &window);

/// Scrolls every scroll area that holds the widget so that the widget's top left corner is at the top left of the
/// view, or as near as the area scrolls.
void scrollToTopOf(const QWidget &widget);
/// Scrolls every scroll area that holds the widget, the innermost first, until the widget is in view.
void bringIntoView(QWidget &widget);

/// Lets a stack of pages ask only for the room of the page it shows, now and whenever another page is shown or added,
/// so that a long hidden page does not make the window scroll. The stack of a tab widget is found with stackOf().
void sizeToCurrentPage(QStackedWidget &stack);
QStackedWidget &stackOf(const QTabWidget &tabs);

/// Runs a dialog application-modal and centred over a widget.
int execCentredOver(QDialog &dialog, const QWidget &owner);

/// Shows a text literally in a modal box and waits until the user closes it.
void showMessageBox(const QString &text);
void showMessageBoxf(const char *text);

// Optional files that lie beside the program.

/// The path of "mapping.ini", or an empty string.
QString mappingFilePath();
/// 0 when the configuration and mapping files exist; otherwise tells the user and returns -1.
int checkResourceFiles();
/// The text of "stylepc.css", or an empty string.
QString loadStyleSheet();
