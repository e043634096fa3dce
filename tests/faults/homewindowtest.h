#pragma once

#include "mainwindowtest.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

/// The main window on its home page, for the tests of this folder.
class HomeWindowTest : public MainWindowTest
{
protected:
    /// Clicks a button of the cellars page, by its English text.
    void pressMenu(const char *english) const
    {
        const QString text = QCoreApplication::translate("CavesWidget", english);
        QPushButton *found = nullptr;
        TRY_VERIFY(found = [&]() -> QPushButton * {
            for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
                if (button->text() == text && button->isVisible())
                    return button;
            }
            return nullptr;
        }());
        click(found);
    }

    /// Starts a synchronisation from the cellars page, waits for its end and checks that it failed; the last line of
    /// the update page's list, which says why, or nothing when the list is empty.
    QString failedSynchronisationLine() const
    {
        pressMenu("Synchronize / update");
        click(widget("pb_maj"));
        if (!QTest::qWaitFor([this] { return !home()->isSynchronising(); }, patienceMs))
            QTest::qFail("the synchronisation did not end", __FILE__, __LINE__);
        else if (!widget("pb_majnok")->isVisible())
            QTest::qFail("the synchronisation did not fail", __FILE__, __LINE__);
        auto *list = widget<QTreeWidget>("majlist");
        return list->topLevelItemCount() == 0 ? QString() : list->topLevelItem(list->topLevelItemCount() - 1)->text(0);
    }
};
