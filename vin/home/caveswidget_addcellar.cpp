/*
 * Creates a cellar from the typed name: the slot stores it for the current user, enters it in the
 * application's cache under the id the database gave it, then shows the cellars page and has
 * refresh() rebuild it.
 */
#include "application.h"
#include "caveswidget.h"
#include "cellaroverview.h"
#include "exceptions.h"
#include "paths.h"
#include "storagefailure.h"
#include "ui_caveswidget.h"

void CavesWidget::pb_add_valider_slot()
{
    // Trimming comes first, so a name of spaces alone counts as empty and is refused.
    const QString name = ui->le_nom_cave->text().trimmed();
    if (name.isEmpty()) {
        ui->l_error_add->setText(tr("Invalid cellar name!"));
        ui->le_nom_cave->setFocus(Qt::OtherFocusReason);
        return;
    }

    quint64 id = 0;
    try {
        id = CellarOverview(Application::instance()->database())
                 .addCellar(name, Application::instance()->remoteData()->user().id);
    } catch (SqlException &failure) {
        ui->l_error_add->setText(
            storageFailureTextOr(failure, databaseFilePath(), QString::fromLocal8Bit(failure.what())));
        ui->le_nom_cave->setFocus(Qt::OtherFocusReason);
        forwardException(__FILE__, __LINE__, failure);
    }
    Application::instance()->caves().insert(id, Cave(name));
    setPage(CellarsPage);
    refresh();
}
