#pragma once

#include <QStringList>

namespace portal {

/// A column that a request may name.
struct Column
{
    enum Kind {
        Text,
        Integer,
        Real,
        Date,
        Reference, ///< the id of a row that the user may see
        Reserved,  ///< accepted in an upload, but only the portal writes it
    };
    enum Need { Optional, Required };

    QString name;
    Kind kind = Text;
    Need need = Optional;

    /// The table of a reference: its name without "_id" or "_ref".
    QString target() const { return name.section('_', 0, 0); }
};

/// A table that a request may name, and what users may do with it.
struct Table
{
    enum Access {
        Fixed,      ///< reference rows that users only read
        Extensible, ///< reference rows that users can add to
        Assigned,   ///< a user's rows that only the portal writes
        Own,        ///< a user's rows
    };

    QString name;
    Access access;
    QList<Column> columns = {};

    bool belongsToUsers() const { return access == Assigned || access == Own; }

    /// Throws Refusal for a column that is not listed.
    Column column(const QString &columnName) const;

    /// The condition on the rows that a user may see, given an SQL expression for the user's id.
    QString visibleTo(const QString &user) const;
};

const QList<Table> &tables();

/// Throws Refusal for a table that is not listed. Blanks around the name are ignored.
const Table &table(const QString &name);

/// The 53 columns of a bottle in a reply, to be selected from `Bouteille`, `WineSheet` and `Contenance`.
QString bottleReplyColumns();

} // namespace portal
