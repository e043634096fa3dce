#pragma once

#include <QString>

/// A pseudo-terminal whose device is linked at a chosen path for as long as the object lives.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    Q_DISABLE_COPY_MOVE(PseudoTerminal)

    /// Replaces a link left at `linkPath`, but no other kind of file.
    bool open(const QString &linkPath);
    int descriptor() const { return m_master; }

private:
    int m_master = -1;
    int m_device = -1;
    QString m_link;
};
