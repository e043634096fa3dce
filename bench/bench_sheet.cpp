#include "application.h"
#include "bench.h"
#include "cavewidget.h"
#include "ficmodif.h"
#include "testing.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

namespace {

/// Answers the field editor that the action opens. Call it just before the action.
void answerEditor(const std::function<void(ficmodif *)> &fill)
{
    QTimer::singleShot(0, [fill] {
        auto *editor = qobject_cast<ficmodif *>(QApplication::activeModalWidget());
        Bench::require(editor != nullptr, "open the field editor");
        fill(editor);
        child<QPushButton>(editor, "pb_ok")->click();
    });
}

/// A tab of the whole cellar with every bottle selected, as Ctrl+A does it.
std::unique_ptr<CaveWidget> tabWithAllSelected(const Bench &bench)
{
    Application::instance()->caves().insert(bench.cellarId(), Cave("Cellar"));
    auto tab = std::make_unique<CaveWidget>(bench.cellarId(), AllKeepingStates, QHash<quint64, quint64>());
    tab->resize(1280, 800);
    tab->show();
    for (QAction *action : tab->findChildren<QAction *>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_A))
            action->trigger();
    }
    QCoreApplication::processEvents();
    Bench::require(tab->selectedBottleIds().size() == bench.localCount("Bouteille", "Bouteille_dSortie IS NULL"),
                   "select every bottle");
    return tab;
}

/// From the validated dialog to the emptied selection, with every present bottle consumed.
void consumeAll(Bench &bench)
{
    const std::unique_ptr<CaveWidget> tab = tabWithAllSelected(bench);
    bench.measure([&tab] {
        answerEditor([](ficmodif *) {});
        child<QAction>(tab.get(), "consumeAction")->trigger();
    });
    Bench::require(bench.localCount("Bouteille", "Bouteille_dSortie IS NULL") == 0, "consume every bottle");
    Bench::require(tab->selectedBottleIds().isEmpty(), "empty the selection");
}

/// From the validated price to the rebuilt view, with the selection back.
void editAll(Bench &bench)
{
    const std::unique_ptr<CaveWidget> tab = tabWithAllSelected(bench);
    const qsizetype selected = tab->selectedBottleIds().size();
    bench.measure([&tab] {
        answerEditor([](ficmodif *editor) { child<QLineEdit>(editor, "le_prix")->setText("9,90"); });
        child<QAction>(tab.get(), "priceAction")->trigger();
    });
    Bench::require(bench.localCount("Bouteille", "ABS(Bouteille_prix - 9.9) < 0.001") == selected,
                   "price every bottle");
    Bench::require(tab->selectedBottleIds().size() == selected, "keep the selection");
}

const BenchCase consume("consume-all", 15, consumeAll);
const BenchCase edit("edit-all", 15, editAll);

} // namespace
