#pragma once

/* Driver library of the tag reader. Unless said otherwise a function returns TAG_OK or a negative tag_status.
 * Calls on one handle may come from several threads: they run one after the other. */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum tag_status {
    TAG_OK = 0,
    TAG_NO_READER = -1,    /* no device answers as a reader, or the handle is closed */
    TAG_PORT_LOST = -2,    /* the reader was unplugged */
    TAG_TIMEOUT = -3,      /* the reader stayed silent */
    TAG_BAD_FRAME = -4,    /* the reader's answer made no sense */
    TAG_ABSENT = -5,       /* no tag lies on the reader */
    TAG_SWAPPED = -6,      /* another tag lies there than the one last found */
    TAG_BLOCK_FAILED = -7, /* the tag did not read or write a block */
    TAG_BAD_HEADER = -8,
    TAG_BAD_FAMILY = -9,
    TAG_BAD_CODE = -10,    /* the authentication code is not that of the UID */
    TAG_NO_KEY = -11,      /* there is no key to check the code with */
    TAG_OUT_OF_ORDER = -12 /* a write was not preceded by the step it needs */
};

/// What a tag says about its bottle.
typedef struct TagBottleRecord
{
    uint32_t wine_id;
    uint32_t user_id;
} TagBottleRecord;

typedef struct tagreader tagreader;

/// The serial ports on which a reader is looked for, ended by a null pointer.
extern const char *const tagreader_default_devices[];

/// A closed handle, or null when it cannot be made.
tagreader *tagreader_create(void);
void tagreader_destroy(tagreader *reader);

/// Sets the key of the authentication codes. Without one (null or empty) no tag is valid.
void tagreader_set_key(tagreader *reader, const char *key);

/// Opens the first of the null-ended `devices` that answers as a reader.
int tagreader_open(tagreader *reader, const char *const *devices);
void tagreader_close(tagreader *reader);
bool tagreader_is_open(const tagreader *reader);

/// Looks once for a tag. The functions below work on the tag last found, and on no other.
int tag_search(tagreader *reader, uint64_t *uid);
/// The UID of the tag last found, 0 before the first.
uint64_t tag_uid(tagreader *reader);

/// Checks the tag's header, its family and its authentication code.
int tag_check(tagreader *reader);
/// Reads the header and the current record, which tag_record then gives.
int tag_read_record(tagreader *reader);
TagBottleRecord tag_record(tagreader *reader);
/// Writes the copy of the record that is not the current one. Needs tag_read_record first.
int tag_write_record(tagreader *reader, uint32_t wine_id, uint32_t user_id);
/// Makes the copy just written the current one.
int tag_write_header(tagreader *reader);

#ifdef __cplusplus
}
#endif
