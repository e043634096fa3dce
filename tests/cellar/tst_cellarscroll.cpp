/*
 * Fills a cellar with 3000 wines, scrolls the tile view to its end and checks that the last header
 * is placed and painted there. It also checks that few header widgets exist, although the view
 * covers all the wines.
 */
#include "application.h"
#include "cellartab.h"
#include "checkedsql.h"
#include "databasefixture.h"
#include "headerwine.h"
#include "testing.h"
#include "tileview.h"

#include <QScrollBar>

/// A cellar whose wine headers reach far beyond what a layout can place.
class CellarScrollTest : public QObject
{
    Q_OBJECT

private slots:
    void aCellarOfThreeThousandWinesScrollsToItsEnd()
    {
        constexpr int wines = 3000;
        const DatabaseFixture db;
        const TestCellar cellar = db.addCellar("Grande cave");
        {
            SqlTransaction transaction(db.database());
            // The vintages run from 2000 to 2019. Wine 3000 falls into 2000, as 3000 % 20 is 0,
            // and wine 2999 into 2019, which makes it the last one. The padding to four digits
            // lets the names sort like the numbers.
            for (int wine = 1; wine <= wines; ++wine)
                db.addBottle(cellar.rootId,
                             {{"Vin_id", wine},
                              {"Vin_millesime", 2000 + wine % 20},
                              {"Appellation_name", QString("Appellation %1").arg(wine, 4, 10, QChar('0'))},
                              {"DomaineChateau_name", QString()}});
            transaction.commit();
        }

        const CellarTab tab(cellar.id);
        QScrollBar *bar = tab.tileView()->verticalScrollBar();
        QVERIFY2(bar->maximum() > 524287, qPrintable(QString::number(bar->maximum())));
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();

        // The last wine of the last vintage is the last header, and it ends in the viewport.
        const QString last = QString("Appellation %1").arg(wines - 1, 4, 10, QChar('0'));
        QWidget *viewport = tab.tileView()->viewport();
        const HeaderWine *header = nullptr;
        for (const HeaderWine *shown : tab.tileView()->findChildren<HeaderWine *>()) {
            if (shown->isVisible() && shown->title() == last)
                header = shown;
        }
        QVERIFY(header);
        const QRect place(header->mapTo(viewport, QPoint()), header->size());
        QVERIFY2(
            viewport->rect().contains(place),
            qPrintable(QString("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
        // Lying inside the viewport is not enough: a header at its top would pass that too.
        QVERIFY(place.bottom() >= viewport->height() - 40);

        // What the viewport paints there is the header's title band.
        const auto *band = header->findChild<QWidget *>("wgroup");
        const QRect bandPlace(band->mapTo(viewport, QPoint()), band->size());
        const QImage painted = viewport->grab(bandPlace).toImage().convertToFormat(QImage::Format_RGB32);
        // Images of different formats never compare equal, so both are converted to the same one.
        QCOMPARE(painted, const_cast<QWidget *>(band)->grab().toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(tab.tileView()->findChildren<HeaderWine *>().size() < 20);
    }
};

TAVERNOL_TEST(CellarScrollTest)
#include "tst_cellarscroll.moc"
