/* SPDX-License-Identifier: Apache-2.0 */
/*
 * display_pp_testing.h - the library's testing entry points.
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

/* Makes the next `count` attempts to open a node fail with errno `error` before they reach
 * open(2), as a signal (EINTR) or a missing node (ENOENT) would. */
void display_pp_testing_fail_node_opens(int count, int error);

/* Answers every property read of the library with `reader` in place of the platform's
 * property_get, which is then never called; a null reader restores the platform's store. The
 * tool emulates a device's build properties this way, without writing the platform's store. */
typedef int (*display_pp_testing_property_reader)(const char* key, char* value,
                                                  const char* default_value);
void display_pp_testing_set_property_reader(display_pp_testing_property_reader reader);

/* Empties the capability cache (revision 0, width DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH), as at
 * load. */
void display_pp_testing_reset_caps_cache(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* DISPLAY_PP_TESTING_H_ */
