/* SPDX-License-Identifier: Apache-2.0 */
/*
 * private/display_pp_testing.h - the library's testing entry points.
 *
 * The project's tests, tools, benchmarks and fuzzers use these to stand the library up on an
 * emulated device: a movable root for the driver's nodes, an observer of the log, injected
 * failures of the node reads and of the line buffer's memory, a reader of the build properties
 * in place of the platform's store, and a reset of the capability cache. They exist only in the
 * library's testing archive (the CMake target display_pp_testing, the device module
 * libdisplay_pp_testing), whose seam files are the testing variants
 * (src/platform/node_io_testing.cpp, log_output_testing.cpp, property_read_testing.cpp and
 * src/caps/caps_cache_testing.cpp). The shipped shared library has none of them, so it always reads
 * the driver's real nodes and logs only to the Android log; this header is never installed.
 *
 * Every entry point may be called from any thread; each takes effect for the calls that start
 * after it returns.
 */
#ifndef DISPLAY_PP_TESTING_H_
#define DISPLAY_PP_TESTING_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Moves the root of the driver's nodes (normally DISPLAY_PP_DRIVER_FOLDER) to `root`, which must
 * stay valid until the next call; a null root restores the real one. The capability node is then
 * read from "<root>/" DISPLAY_PP_CAPS_NODE_LEAF and the split node from "<root>/"
 * DISPLAY_PP_SPLIT_NODE_LEAF. */
void display_pp_testing_set_sysfs_root(const char* root);

/* Observer of every log line, called with the priority, the tag and the formatted message before
 * the line goes to the Android log. A null sink removes it. The sink may be called from any
 * thread. */
typedef void (*display_pp_testing_log_sink)(int priority, const char* tag, const char* message);
void display_pp_testing_set_log_sink(display_pp_testing_log_sink sink);

/* Makes the next `count` line-buffer allocations fail, to exercise the out-of-memory paths: the
 * allocation is made and given back, so the library meets a null pointer as from an exhausted
 * heap. */
void display_pp_testing_fail_line_buffer_allocations(int count);

/* Makes the next `count` enlargements of a line buffer (for a line longer than it) fail, as
 * realloc fails: the old buffer is left as it was. */
void display_pp_testing_fail_line_buffer_enlargements(int count);

/* Shapes every node read(2) from now on: each asks for at most `max_bytes` bytes (0: as many as
 * fit), and the `failing_read`-th read from now (1 the next one; 0 none) fails with errno
 * `error` instead of reading, once. Call with zeros to restore plain reads. */
void display_pp_testing_shape_node_reads(int max_bytes, int failing_read, int error);

/* The node read(2) calls made since the last display_pp_testing_shape_node_reads(). */
int display_pp_testing_node_reads(void);

/* The line-buffer enlargements asked for (failed ones included) since the last
 * display_pp_testing_shape_node_reads(). */
int display_pp_testing_line_buffer_enlargements(void);

/* Makes the next `count` attempts to open a node fail with errno `error` before they reach
 * open(2), as a signal (EINTR) or a missing node (ENOENT) would. */
void display_pp_testing_fail_node_opens(int count, int error);

/* Answers every property read of the library with `reader` in place of the platform's
 * property_get, which is then never called; a null reader restores the platform's store. The
 * tool emulates a device's build properties this way, without writing the platform's store. */
typedef int (*display_pp_testing_property_reader)(const char* key, char* value,
                                                  const char* default_value);
void display_pp_testing_set_property_reader(display_pp_testing_property_reader reader);

/* Calls `hook` in every read of the capability node that the getters (and the library's other
 * readers of the revision) make, once the node has been scanned and before anything is stored into
 * the cache; a null hook removes it. A hook that blocks holds that read there, so that a test can
 * let a second read finish first. Not called by display_pp_testing_read_caps_node(). */
typedef void (*display_pp_testing_caps_scan_hook)(void);
void display_pp_testing_set_caps_scan_hook(display_pp_testing_caps_scan_hook hook);

/* Empties the capability cache (revision 0, width DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH), as at
 * load. */
void display_pp_testing_reset_caps_cache(void);

/* Why a read of the capability node ended where it did. */
enum display_pp_testing_caps_end {
  DISPLAY_PP_TESTING_CAPS_NODE_END = 0,    /* the node's end, or its width line */
  DISPLAY_PP_TESTING_CAPS_OPEN_FAILED = 1, /* `error` holds open(2)'s errno */
  DISPLAY_PP_TESTING_CAPS_OUT_OF_MEMORY = 2,
  DISPLAY_PP_TESTING_CAPS_READ_FAILED = 3,            /* `error` holds read(2)'s errno */
  DISPLAY_PP_TESTING_CAPS_TOO_LONG = 4,               /* the node or a line went past its bound */
  DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE = 5, /* at line `lines` */
  DISPLAY_PP_TESTING_CAPS_WIDTH_WITHOUT_VALUE = 6     /* at line `lines` */
};

/* What the library's reader finds in the capability node now. */
struct display_pp_testing_caps_reading {
  int end;                /* enum display_pp_testing_caps_end */
  int error;              /* errno of the failed open or read, else 0 */
  int lines;              /* the lines read */
  int revision_line;      /* the last revision line with a value; 0 for none */
  int32_t hw_rev;         /* that value as the library reads it: 0 is no revision */
  char revision_text[32]; /* its first bytes as the node holds them, zero-terminated */
  int width_line;         /* the width line, 0 for none: nothing after it is read */
  int32_t width;
};

/* Reads the capability node once, with the getters' own reader, and says what it found, without
 * filling the cache or logging: a tool tells a person why the node gives no revision from the
 * same reading the library answers from. */
void display_pp_testing_read_caps_node(struct display_pp_testing_caps_reading* reading);

/* How the feature queries read one build property now, through the same reader they answer
 * from, without logging. */
struct display_pp_testing_property_reading {
  int set;        /* the store gave a non-empty value */
  int32_t number; /* the value as the queries take it; 0 when unset or without digits */
  int used;       /* the bytes of the value the number was read from; 0 without digits */
  int asks;       /* for SVI and AD: the number asks for the feature */
  int refused;    /* for SVI and AD: the number is an error in the build, which they log */
};
void display_pp_testing_read_feature_property(const char* key,
                                              struct display_pp_testing_property_reading* reading);

/* Why a read of the split node ended where it did. */
enum display_pp_testing_split_end {
  DISPLAY_PP_TESTING_SPLIT_PARSED = 0, /* the first line holds two numbers */
  DISPLAY_PP_TESTING_SPLIT_OPEN_FAILED = 1,
  DISPLAY_PP_TESTING_SPLIT_NO_LINE_BUFFER = 2,
  DISPLAY_PP_TESTING_SPLIT_OUT_OF_MEMORY = 3,
  DISPLAY_PP_TESTING_SPLIT_NO_LINE = 4, /* nothing could be read, or no whole line */
  DISPLAY_PP_TESTING_SPLIT_UNPARSED = 5 /* the first line does not hold two numbers */
};

/* What the right-split getter's reader finds in the split node now. */
struct display_pp_testing_split_reading {
  int end;       /* enum display_pp_testing_split_end */
  char line[64]; /* the first line's first bytes as read, its newline too, zero-terminated;
                  * "" without one */
  int used;      /* the bytes of the line the two numbers were read from */
  int32_t left;
  int32_t right; /* any value but 0 is a right part */
};

/* Reads the split node once, with the getter's own reader, without logging; whether the getter
 * reads it at all (the revision) is its own answer. */
void display_pp_testing_read_split_node(struct display_pp_testing_split_reading* reading);

/* The first-generation encoder's step once the settings are merged and the revision is known,
 * on `revision` in place of the capability node's: every field of `native` clamped, written
 * back (a positive hue shifted on PA_V1_HUE_SHIFT_REVISION) and encoded into all four words of
 * `ker`, exactly as display_pp_pa_glb_native_to_ker_params does with every change bit set;
 * PA_NATIVE_SAT_FLOOR is the only bit of `change_bits` it reads. Returns 0, or -1 when a pointer
 * is null, with nothing written. Reads no node and no cache. */
struct pa_ker_params;
struct pa_glb_native_params;
int32_t display_pp_testing_pa_v1_encode_on_revision(struct pa_ker_params* ker,
                                                    struct pa_glb_native_params* native,
                                                    uint32_t change_bits, int32_t revision);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* DISPLAY_PP_TESTING_H_ */
