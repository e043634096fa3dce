/*
 * Wraps the driver calls on one handle: open() hands over the configured key before it tries a
 * device, an empty device setting selects the driver's default list, and the constructor throws
 * when no handle can be created.
 */
#include "cartereader.h"

#include "paths.h"

#include <QFile>

#include <new>

CarteReader::CarteReader() : m_handle(tagreader_create(), tagreader_destroy)
{
    if (!m_handle)
        throw std::bad_alloc();
}

bool CarteReader::open()
{
    tagreader_set_key(handle(), configValue("reader/key").toUtf8().constData());

    const QByteArray device = QFile::encodeName(configValue("reader/device"));
    const char *const configured[] = {device.constData(), nullptr};
    return tagreader_open(handle(), device.isEmpty() ? tagreader_default_devices : configured) == TAG_OK;
}

void CarteReader::close()
{
    tagreader_close(handle());
}

bool CarteReader::is_open() const
{
    return tagreader_is_open(handle());
}
