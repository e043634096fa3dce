#include "referenceinput.h"

#include "testing.h"

#include <QComboBox>
#include <QTreeWidget>

void chooseInLists(QDialog *dialog)
{
    for (QTreeWidget *tree : dialog->findChildren<QTreeWidget *>()) {
        TRY_VERIFY(tree->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(0));
    }
    if (const auto *countries = dialog->findChild<QComboBox *>("cb_pays"))
        TRY_VERIFY(countries->isEnabled());
}

void selectFirstSimilarRecord()
{
    onNextDialog([](QDialog *chooser) { click(child(chooser, "tb_select")); });
}
