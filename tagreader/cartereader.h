#pragma once

#include "tagreader.h"

#include <memory>

/// Owns a handle of the driver library and opens it as the group "reader" of the configuration file says.
class CarteReader
{
public:
    CarteReader();

    /// Opens the configured device, or else the first of the usual ones that is a reader.
    bool open();
    void close();
    bool is_open() const;

    /// The first argument of the tag functions. It stays valid while the reader is closed: they then fail.
    tagreader *handle() const { return m_handle.get(); }

private:
    std::unique_ptr<tagreader, decltype(&tagreader_destroy)> m_handle;
};
