#pragma once

#include "serialport.h"

enum { TAG_UID_SIZE = 8, TAG_BLOCK_SIZE = 4 };

/// The operations of one kind of reader. The block operations must touch no tag but the one with `uid`.
typedef struct reader_protocol
{
    int (*identify)(serial_port *port);
    int (*search)(serial_port *port, uint64_t *uid);
    int (*read_block)(serial_port *port, uint64_t uid, uint8_t block, uint8_t data[TAG_BLOCK_SIZE]);
    int (*write_block)(serial_port *port, uint64_t uid, uint8_t block, const uint8_t data[TAG_BLOCK_SIZE]);
} reader_protocol;

/// The protocol of docs/reader-protocol.md.
extern const reader_protocol framed_protocol;
