/*
 * Answers dialogs whose lists fill in later. The handler queued with onNextDialog() polls from a
 * timer until every tree and combo box is enabled, then chooses the first row of each tree and
 * clicks the button.
 */
#include "referenceinput.h"

#include "testing.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

bool listsAreLoaded(const QDialog *dialog)
{
    return std::ranges::all_of(dialog->findChildren<QTreeWidget *>(), &QWidget::isEnabled)
           && std::ranges::all_of(dialog->findChildren<QComboBox *>(), &QWidget::isEnabled);
}

} // namespace

void chooseInLists(QDialog *dialog)
{
    TRY_VERIFY(listsAreLoaded(dialog));
    for (QTreeWidget *tree : dialog->findChildren<QTreeWidget *>())
        tree->setCurrentItem(tree->topLevelItem(0));
}

void validateNextReferenceDialog()
{
    onNextDialog([](QDialog *dialog) {
        // The handler may run inside the dialog's own request, which cannot end while the handler waits.
        auto *poll = new QTimer(dialog);
        poll->callOnTimeout([poll, dialog] {
            if (!listsAreLoaded(dialog))
                return;
            // Stopped before the click: an event loop run by the click could otherwise fire the
            // timer again and validate twice.
            poll->stop();
            chooseInLists(dialog);
            click(child(dialog, "pb_ok"));
        });
        poll->start(1);
    });
}

void selectFirstSimilarRecord()
{
    onNextDialog([](QDialog *chooser) { click(child(chooser, "tb_select")); });
}
