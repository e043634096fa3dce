#pragma once

#include <QImage>
#include <QString>

class Bottle;
class QSqlDatabase;

/// The printable sheet of one bottle: a box laid out like its label, then its information blocks. The supplier's
/// details are read from the database.
QString bottleSheetPage(const Bottle &bottle, const QImage &label, const QSqlDatabase &database);

/// One titled block of the sheet; `text` is HTML. A null icon leaves the title alone.
QString informationBlock(const QImage &icon, const QString &title, const QString &text);

/// The lines of a supplier's address and contacts, as HTML; an empty text for the id 0.
QString providerText(const QSqlDatabase &database, quint64 supplierId);

/// The picture of a keeping state.
QString stateIconResource(int keepingState);
