/*
 * Drives the program's own widgets and layout helpers by direct calls, synthetic input and grabbed
 * pictures, and checks what the user would see. Each slot builds its own widgets, so the slots can
 * run in any order. What depends on a timer, a deferred deletion or a later event is waited for
 * with the TRY macros, while a plain check straight after a call demands that the result is there
 * at once. Where a widget has no text to ask for, single pixels or two whole pictures are
 * compared.
 */
#include "chart.h"
#include "combopleter.h"
#include "elidedbutton.h"
#include "elidedlabel.h"
#include "faderwidget.h"
#include "flowlayout.h"
#include "imageeditorform.h"
#include "label.h"
#include "lineedit.h"
#include "message.h"
#include "pieview.h"
#include "qskineticscroller.h"
#include "testing.h"
#include "textedit.h"
#include "thlinegraph.h"
#include "widgethelpers.h"

#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void aMessageFitsItsTextAndFollowsLinks()
    {
        Message message;
        message.popup("Short", 1);
        QCOMPARE(message.height(), 80);
        TRY_VERIFY(message.isHidden());

        message.popup(QString("A long text. ").repeated(30), 0);
        // The label must be at least as high as its wrapped text needs at its present width, or
        // the last lines would be cut off.
        const auto *text = child<QLabel>(&message, "lab_txt");
        TRY_VERIFY(text->height() >= text->heightForWidth(text->width()));
        message.popup({}, "Title", "Details", 0);
        QCOMPARE(message.height(), 400);

        const QSignalSpy followed(&message, &Message::linkActivated);
        // One click on a link has three effects: the address is opened, the box passes the signal
        // on, and it hides although its time of 0 keeps it open.
        emit child<QLabel>(&message, "lab_txt")->linkActivated("http://127.0.0.1/news");
        QCOMPARE(openedUrls(), {QUrl("http://127.0.0.1/news")});
        QCOMPARE(followed.size(), 1);
        QVERIFY(message.isHidden());
    }

    /// A box shown until it is hidden is not hidden by the time of the text it replaced.
    void aLastingMessageOutlivesTheTimeOfTheOneBefore()
    {
        Message message;
        message.popup("Please enter the name", 1);
        message.popup("Please wait", 0);
        // Serves as a clock: it starts after the first text of the other box and with the same
        // time, so once it has hidden, a timer left over from that text would have run out too.
        Message later;
        later.popup("Later", 1);
        TRY_VERIFY(later.isHidden());
        QVERIFY(message.isVisible());
    }

    void thePieDrawsPositiveRowsFromTheLast()
    {
        // The first name holds a comma of its own, so the number and the colour have to be found
        // from the end of the row. The empty row gets no place in the model: Loire is row 3, not
        // 4.
        chart pie({"Rhône, North (1),1,#ff0000", "", "None,0,#00ff00", "Word,many,#00ff00", "Loire,3,#0000ff"});
        pie.resize(pie.sizeHint());
        const auto *view = pie.findChild<PieView *>();
        QCOMPARE(view->model()->index(0, 0).data(), "Rhône, North (1)");

        const QImage picture = pie.grab().toImage();
        // The values 1 and 3 make a quarter and three quarters. Counter-clockwise from three
        // o'clock, starting with the last row, blue fills the first 270 degrees and red the rest,
        // at the lower right. Starting with the first row would put red at the upper right, where
        // blue is expected.
        QCOMPARE(picture.pixelColor(65, 65), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(65, 25), QColor(Qt::blue));
        QCOMPARE(picture.pixelColor(25, 65), QColor(Qt::blue));
        // A row of zero stays in the model but takes no height in the legend, so Loire follows
        // directly below the first row.
        QVERIFY(view->visualRect(view->model()->index(1, 0)).isEmpty());
        QCOMPARE(view->visualRect(view->model()->index(3, 0)).top(),
                 view->visualRect(view->model()->index(0, 0)).bottom() + 1);
    }

    void theGraphThinsAndSortsItsCategories()
    {
        THLineGraph graph;
        for (int index = 0; index < 24; ++index)
            graph.addPoint({QString::number(index), QString::number(index % 3 * 5 + 2)});
        // The last point, 23, is named in both cases. Steps of 5 give 0, 5, 10, 15 and 20; 23
        // would make a sixth text, so 20 gives way to it. Steps of 4 give six texts up to 20, and
        // 23 is the seventh.
        QCOMPARE(graph.axisTexts(Qt::Horizontal, 5).join(' '), "0 5 10 15 23");
        QCOMPARE(graph.axisTexts(Qt::Horizontal, 7).join(' '), "0 4 8 12 16 20 23");

        const QImage unsorted = graph.grab().toImage();
        graph.setSortValues(true);
        // The 24 points share the values 2, 7 and 12, and each value is named once, the highest
        // first.
        QCOMPARE(graph.axisTexts(Qt::Vertical, 0).join(' '), "12 7 2");
        QVERIFY(graph.grab().toImage() != unsorted);
    }

    void theFlowLayoutWraps()
    {
        QWidget host;
        auto *layout = new FlowLayout(&host, 0, 0, 0);
        for (const int index : {-1, -1, 0}) {
            auto *tile = new QWidget;
            tile->setFixedSize(40, 20);
            // The count is read before the insertion, so the names follow the order of creation.
            // Index -1 appends and 0 puts in front, which leaves the order 2, 0, 1.
            tile->setObjectName(QString::number(layout->count()));
            layout->insertWidget(index, tile);
        }
        host.resize(100, 100);
        host.show();
        QCOMPARE(layout->itemAt(0)->widget()->objectName(), "2");
        QCOMPARE(layout->itemAt(1)->geometry().topLeft(), QPoint(40, 0));
        QCOMPARE(layout->itemAt(2)->widget()->objectName(), "1");
        QCOMPARE(layout->itemAt(2)->geometry().topLeft(), QPoint(0, 20));
        QCOMPARE(layout->heightForWidth(100), 40);
        // Two tiles of 40 fill 80 exactly, and the expected 60 means three rows: the second tile
        // stays in the row only if the width is greater than the two together.
        QCOMPARE(layout->heightForWidth(80), 60);
    }

    void aNarrowLabelEndsWithAnEllipsis()
    {
        QWidget host;
        auto *layout = new QHBoxLayout(&host);
        auto *label = new ElidedLabel;
        // Lets the layout make the label narrower than its text; the neighbour keeps its room and
        // the label gets what is left.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setText("Saint-Émilion Grand Cru - Domaine de l'Aubépine");
        layout->addWidget(label, 1);
        auto *count = new QLabel("10 bottle(s)");
        layout->addWidget(count);
        host.resize(label->fontMetrics().horizontalAdvance(label->text()) * 2, 40);
        host.show();
        QCOMPARE(label->shownText(), label->text());

        host.resize(count->sizeHint().width() + 80, 40);
        QTRY_VERIFY(label->shownText().endsWith(QStringLiteral("\u2026")));
        // Without the ellipsis, what is shown must be an unchanged beginning of the full text.
        QVERIFY(label->text().startsWith(label->shownText().chopped(1)));
    }

    void aNarrowButtonEndsWithAnEllipsisAndKeepsItsAmpersands()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *button = new ElidedButton("Bread && Wine, the cellar under the old house - 12 bottle(s)");
        layout->addWidget(button);
        host.resize(button->fontMetrics().horizontalAdvance(button->text()) * 2, 60);
        host.show();
        QCOMPARE(button->shownText(), button->text());
        // A button draws a doubled ampersand as one, while a tool tip shows its text as it stands,
        // so the pairs have to be undone for it.
        QCOMPARE(button->toolTip(), "Bread & Wine, the cellar under the old house - 12 bottle(s)");

        // The text asks for no room, and the doubled ampersand is never cut in half.
        QVERIFY(layout->minimumSize().width() < 40);
        for (int width = 300; width >= 40; width -= 2) {
            host.resize(width, 60);
            const QString shown = button->shownText();
            // An odd count would mean that a pair was cut: the single ampersand left over would be
            // taken as the mark of a shortcut and not be drawn.
            QVERIFY2(shown.endsWith(QStringLiteral("\u2026")) && button->text().startsWith(shown.chopped(1))
                         && shown.count('&') % 2 == 0,
                     qPrintable(shown));
        }
    }

    void aNarrowButtonKeepsItsEndWhole()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        const QString end = " - 12 bottle(s) && more";
        auto *button = new ElidedButton("Bread && Wine, the cellar under the old house", &host, end);
        layout->addWidget(button);
        host.resize(button->fontMetrics().horizontalAdvance(button->text()) * 2, 60);
        host.show();
        QCOMPARE(button->text(), "Bread && Wine, the cellar under the old house" + end);
        QCOMPARE(button->shownText(), button->text());
        QCOMPARE(button->toolTip(), "Bread & Wine, the cellar under the old house - 12 bottle(s) & more");

        // The name gives way before the end, until the end and an ellipsis no longer fit: then the whole text does.
        bool endKept = false, endCut = false;
        // The tool tip has single ampersands, as the button draws them, so its width is close to
        // that of the drawn text. The loop may start where everything still fits, and those widths
        // are skipped.
        for (int width = button->fontMetrics().horizontalAdvance(button->toolTip()) + 40; width >= 40; width -= 2) {
            host.resize(width, 60);
            const QString shown = button->shownText();
            if (shown == button->text())
                continue;
            // Two forms are allowed: "Bread…" followed by the whole end, or "Bread…" alone once
            // the end has been given up.
            QVERIFY2(shown.endsWith(QStringLiteral("\u2026")) || shown.endsWith(QStringLiteral("\u2026") + end),
                     qPrintable(shown));
            const QString start = shown.left(shown.indexOf(QStringLiteral("\u2026")));
            QVERIFY2(button->text().startsWith(start) && start.count('&') % 2 == 0, qPrintable(shown));
            (shown.endsWith(end) ? endKept : endCut) = true;
        }
        // Both forms must have turned up, or the loop would pass without having tested one of
        // them.
        QVERIFY(endKept && endCut);
    }

    void completionIgnoresAccentsAndSurvivesItsCompleter()
    {
        Combopleter box;
        auto *completer = new MyCompleter({"Côte Rôtie", "Crozes", "Cornas"}, &box);
        box.setCompleter(completer);
        box.show();
        QTest::keyClicks(&box, "RO");
        // "RO" is found inside "Côte Rôtie" and "Crozes", whatever the case or accent, but not in
        // "Cornas".
        QCOMPARE(completer->completionCount(), 2);
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(box.currentText(), "Côte Rôtie");

        // The box still has this completer set. Typing afterwards must reach the text field
        // without touching the deleted object.
        delete completer;
        QTest::keyClicks(&box, "s");
        QCOMPARE(box.currentText(), "Côte Rôties");
    }

    void draggingScrollsAndHoveringDoesNot()
    {
        QScrollArea area;
        area.setWidget(new QWidget);
        area.widget()->setFixedSize(50, 5000);
        area.show();
        area.verticalScrollBar()->setValue(1000);
        QsKineticScroller scroller;
        scroller.attachScrollArea(&area);
        area.viewport()->setMouseTracking(true);
        // Nine moves from 10 to 50, with no press before them: the buttons held during the move
        // are all that tells a drag from hovering.
        const auto sweep = [&](Qt::MouseButtons buttons) {
            for (int y = 10; y <= 50; y += 5) {
                QMouseEvent move(QEvent::MouseMove, QPointF(5, y), QPointF(5, y), Qt::NoButton, buttons, {});
                QApplication::sendEvent(area.viewport(), &move);
            }
        };

        sweep(Qt::NoButton);
        QCOMPARE(area.verticalScrollBar()->value(), 1000);
        sweep(Qt::LeftButton);
        // Dragging down by 40 takes the bar from 1000 to 960. The drag must start from its own
        // first point: measured from the last hover at 50, the move to 10 would first add 40 and
        // the sweep would end at 1000.
        QCOMPARE(area.verticalScrollBar()->value(), 960);
    }

    void aLabelDownloadsOnceAndKeepsItsPictureOnFailure()
    {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = QDir::home().filePath("picture.png");
        QVERIFY(picture.save(path));
        const auto fetch = [](Label &label, const QString &file) {
            // The spy is there before the address is set, so an answer given at once is not
            // missed. A wait that runs out returns an invalid size, which equals no picture's.
            QSignalSpy ended(&label, &Label::pixmapSet);
            label.setUrl(QUrl::fromLocalFile(file));
            return ended.wait(patienceMs) ? label.pixmap().size() : QSize();
        };

        Label first;
        QCOMPARE(fetch(first, path), picture.size());
        QFile::remove(path);
        // The file is gone by now, so this label can only get the picture from what the first
        // download left behind.
        Label second;
        QCOMPARE(fetch(second, path), picture.size());
        // The warning is required, not just tolerated: the test fails if it does not come. The
        // signal must come after a failure too, with the old picture of 8 by 4 still in place.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to dowload"));
        QCOMPARE(fetch(second, path + ".missing"), picture.size());
    }

    void theLegendShowsOnlyInAnEmptyField()
    {
        // A single space already counts as text and removes the legend. Each field is compared
        // with a twin that has none, so the legend is the only thing that can make the pictures
        // differ.
        for (const QString text : {"", " "}) {
            LineEdit with(text, "Search");
            LineEdit without(text);
            QCOMPARE(with.grab().toImage() != without.grab().toImage(), text.isEmpty());
            TextEdit note({}, "Your note");
            TextEdit bare;
            note.setPlainText(text);
            bare.setPlainText(text);
            QCOMPARE(note.grab().toImage() != bare.grab().toImage(), text.isEmpty());
        }
    }

    void clearingALayoutDisposesOfItsWidgetsLater()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *nested = new QHBoxLayout;
        layout->addLayout(nested);
        // A stretch is an item without a widget, and the labels sit one layout deeper, so clearing
        // has to cope with both.
        layout->addStretch();
        const QPointer first = new QLabel("1");
        const QPointer second = new QLabel("2");
        nested->addWidget(first);
        nested->addWidget(second);

        clearLayout(layout);
        QCOMPARE(layout->count(), 0);
        // The labels outlive the call and go when the event loop turns, so a widget can clear the
        // layout it sits in from its own signal and still return to living code.
        QVERIFY(first && second);
        TRY_VERIFY(!first && !second);
    }

    /// Only the page shown asks for room, whether the long one was there first, joined later hidden, or is shown.
    void aStackAsksForTheRoomOfThePageItShows()
    {
        QTabWidget tabs;
        const auto pageOfHeight = [](int height) {
            auto *page = new QWidget;
            (new QVBoxLayout(page))->addWidget(new QLabel("x"));
            page->setMinimumHeight(0);
            // The fixed spacer gives the page a minimum height through its layout, which the stack
            // passes on unless the page's size policy is ignored.
            page->layout()->addItem(new QSpacerItem(10, height, QSizePolicy::Minimum, QSizePolicy::Fixed));
            return page;
        };
        QWidget *longPage = pageOfHeight(900);
        tabs.addTab(longPage, "long");
        sizeToCurrentPage(stackOf(tabs));
        tabs.resize(400, 300);
        tabs.show();
        const int longHeight = tabs.minimumSizeHint().height();
        QVERIFY(longHeight > 900);

        QWidget *shortPage = pageOfHeight(100);
        tabs.addTab(shortPage, "short");
        tabs.setCurrentWidget(shortPage);
        TRY_VERIFY(tabs.minimumSizeHint().height() < 200);
        QWidget *laterLongPage = pageOfHeight(1200);
        tabs.addTab(laterLongPage, "later");
        // The hidden page is set to ignored some time after it was added, hence the wait. From
        // then on its 1200 must not count.
        TRY_VERIFY(laterLongPage->sizePolicy().verticalPolicy() == QSizePolicy::Ignored);
        QVERIFY(tabs.minimumSizeHint().height() < 200);

        tabs.setCurrentWidget(longPage);
        TRY_COMPARE(tabs.minimumSizeHint().height(), longHeight);
        QCOMPARE(shortPage->sizePolicy(), QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        tabs.setCurrentWidget(laterLongPage);
        TRY_VERIFY(tabs.minimumSizeHint().height() > 1200);
        QCOMPARE(longPage->sizePolicy(), QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        // Once shown, the page has the default policy of a widget again and is no longer ignored.
        QCOMPARE(laterLongPage->sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    }

    void theFaderRemovesItself()
    {
        QWidget host;
        const QPointer fader = new FaderWidget(&host);
        fader->setProperty("fadeColor", QColor(Qt::white));
        fader->start();
        // The host is still alive here, so the pointer can only be null because the fader deleted
        // itself, not because its parent did.
        TRY_VERIFY(fader.isNull());
    }

    void theEditorTurnsThenMirrors()
    {
        QImage source(3, 2, QImage::Format_RGB32);
        source.fill(Qt::white);
        source.setPixelColor(0, 0, Qt::red);
        ImageEditorForm editor;
        editor.setImage(source);
        editor.show();

        click(child(&editor, "toolButtonRotateRight"));
        QCOMPARE(editor.image().size(), QSize(2, 3));
        // A turn to the right takes the top left pixel of the 3 by 2 picture to the top right of
        // the 2 by 3 one, at (1, 0).
        QCOMPARE(editor.image().pixelColor(1, 0), QColor(Qt::red));
        click(child(&editor, "toolButtonFlipHorizontal"));
        // Mirroring the turned picture brings red back to (0, 0). Mirrored before the turn, it
        // would end at (1, 2).
        QCOMPARE(editor.image().pixelColor(0, 0), QColor(Qt::red));

        const QSignalSpy closed(&editor, &ImageEditorForm::closed);
        click(child(&editor, "pushButtonCancel"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(editor.wasCancelled());
        // Cancelling gives back the picture that was set, without the turn and the mirroring.
        QCOMPARE(editor.image(), source);
    }
};

TAVERNOL_TEST(WidgetsTest)
#include "tst_widgets.moc"
