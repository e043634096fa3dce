#include "application.h"
#include "bench.h"
#include "cavewidget.h"
#include "paths.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

/// Stands in for the browser, which is never started.
class Browser : public QObject
{
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("file", this, "openUrl"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

/// Answers the print dialog as soon as it shows: one row per bottle, without the label pictures.
void answerPerBottleWithoutLabels()
{
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        Bench::require(dialog && dialog->findChild<QRadioButton *>("radio_printPerBottle"), "show the print dialog");
        dialog->findChild<QRadioButton *>("radio_printPerBottle")->setChecked(true);
        dialog->findChild<QCheckBox *>("checkbox_dispRemotePixmap")->setChecked(false);
        dialog->findChild<QPushButton *>("pb_ok")->click();
    });
}

/// From the choice of the options to the page handed to the browser.
void printList(Bench &bench)
{
    const Browser browser;
    Application::instance()->caves().insert(bench.cellarId(), Cave("Cellar"));
    CaveWidget tab(bench.cellarId(), AllKeepingStates, {});
    tab.resize(1280, 800);
    tab.show();

    bench.measure([&tab] {
        answerPerBottleWithoutLabels();
        tab.printCellar();
    });
    const QString path = pixmapFilePath("tavnoltmpprint.html");
    Bench::require(browser.opened == QList<QUrl>{QUrl::fromLocalFile(path)}, "open the printed list");
    // The tab shows the present bottles only.
    const int present = bench.localCount("Bouteille", "Bouteille_dSortie IS NULL");
    QFile page(path);
    Bench::require(present > 0 && page.open(QIODevice::ReadOnly) && page.readAll().count("<tr><td") == present,
                   "print every present bottle");
}

const BenchCase list("print-list", 5, printList);

} // namespace

#include "bench_report.moc"
