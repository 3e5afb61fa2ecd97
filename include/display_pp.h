/* SPDX-License-Identifier: Apache-2.0 */
/*
 * display_pp.h - display post-processing support library.
 *
 * A flat C interface for display services:
 *   - capability queries: the display hardware revision and the maximum layer-mixer width, read
 *     once from the display driver's capability node and cached for the life of the process, and
 *     whether the panel has a right split;
 *   - feature queries: CABL, FOSS, SVI, AD and the second picture-adjustment generation (PA v2),
 *     decided from read-only build properties and the hardware revision;
 *   - picture-adjustment conversions between the user-facing ("native") scales and the kernel
 *     driver's register encodings ("ker"), in both directions, for global adjustment (v1 and v2)
 *     and for the three memory-colour zones.
 *
 * Every function may be called from any thread. Results are signed 32-bit: calls that can fail
 * return 0 on success and -1 on failure, and on failure write nothing into the caller's records
 * unless the function's comment says otherwise. Diagnostics go to the Android log under the tag
 * DISPLAY_PP_LOG_TAG.
 *
 * All records are plain sequences of 32-bit words in the device's byte order (little-endian) with
 * nothing between fields. The kernel records travel unchanged between client and display driver,
 * so their sizes and offsets are ABI and are pinned at the bottom of this file.
 */
#ifndef DISPLAY_PP_H_
#define DISPLAY_PP_H_

#include <stddef.h>
#include <stdint.h>

/* The library's version, as the file VERSION, the package files and the SONAME's major carry it:
 * the major changes only with the ABI. */
#define DISPLAY_PP_VERSION_MAJOR 1
#define DISPLAY_PP_VERSION_MINOR 0
#define DISPLAY_PP_VERSION_PATCH 0

#if defined(__GNUC__)
#define DISPLAY_PP_EXPORT __attribute__((visibility("default")))
#else
#define DISPLAY_PP_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------------
 * Change bits: which native fields a client changed and what else it asks for. The global
 * conversions look at bits 0x1..0x40 only; the memory-colour encoder takes the zone bits.
 * ------------------------------------------------------------------------------------------- */
#define PA_NATIVE_HUE UINT32_C(0x1)         /* hue changed */
#define PA_NATIVE_SAT UINT32_C(0x2)         /* saturation changed */
#define PA_NATIVE_VAL UINT32_C(0x4)         /* value changed */
#define PA_NATIVE_CONT UINT32_C(0x8)        /* contrast changed */
#define PA_NATIVE_SAT_THRESH UINT32_C(0x10) /* saturation threshold changed */
#define PA_NATIVE_SAT_FLOOR UINT32_C(0x20)  /* force saturation to the generation's floor code */
#define PA_NATIVE_DISABLE UINT32_C(0x40)   /* disable global adjustment; overrides all other bits */
#define PA_NATIVE_MEM_SKIN UINT32_C(0x200) /* memory-colour zone selector: skin */
#define PA_NATIVE_MEM_SKY UINT32_C(0x400)  /* memory-colour zone selector: sky */
#define PA_NATIVE_MEM_FOLIAGE UINT32_C(0x800) /* memory-colour zone selector: foliage */

/* v2 flag bits, in pairs: the encoder sets APPLY and VALID together whenever it writes a word and
 * clears them only on disable. The decoder reads a word only when its VALID bit is set. */
#define PA_V2_HUE_APPLY UINT32_C(0x10)
#define PA_V2_SAT_APPLY UINT32_C(0x20)
#define PA_V2_VAL_APPLY UINT32_C(0x40)
#define PA_V2_CONT_APPLY UINT32_C(0x80)
#define PA_V2_HUE_VALID UINT32_C(0x1000)
#define PA_V2_SAT_VALID UINT32_C(0x2000)
#define PA_V2_VAL_VALID UINT32_C(0x4000)
#define PA_V2_CONT_VALID UINT32_C(0x8000)
#define PA_V2_GLB_FLAGS UINT32_C(0xF0F0) /* all eight bits above */

/* Native saturation meaning "forced below its range". */
#define PA_SAT_FLOOR_NATIVE (-500)
/* Kernel saturation floor codes: one 8-bit step below the code of native -50. */
#define PA_V1_SAT_FLOOR UINT32_C(0xC0) /* -64 as an 8-bit two's-complement byte */
#define PA_V2_SAT_FLOOR UINT32_C(0xDF) /* -33 as an 8-bit two's-complement byte */
/* Written by the v1 disable path into the caller's change-bit word. */
#define PA_KER_OP_DISABLE UINT32_C(8)

/* ---------------------------------------------------------------------------------------------
 * Ranges and scales: the numbers behind the conversions, for clients that show, check or plot
 * them. The library's own code is written with these same constants.
 * ------------------------------------------------------------------------------------------- */
/* Native ranges of the global settings, both ends included (display_pp_get_global_native_range
 * reports them). Saturation also takes PA_SAT_FLOOR_NATIVE on the way out of a decoder. */
#define PA_GLB_HUE_MIN (-180) /* degrees */
#define PA_GLB_HUE_MAX 180
#define PA_GLB_SAT_MIN (-50)
#define PA_GLB_SAT_MAX 100
#define PA_GLB_VAL_MIN (-100)
#define PA_GLB_VAL_MAX 100
#define PA_GLB_CONT_MIN (-100)
#define PA_GLB_CONT_MAX 100
#define PA_GLB_SAT_THRESH_MIN 0
#define PA_GLB_SAT_THRESH_MAX 100

/* On hardware revision PA_V1_HUE_SHIFT_REVISION the v1 encoder writes a positive hue one full turn
 * lower (see display_pp_pa_glb_native_to_ker_params). */
#define PA_V1_HUE_SHIFT_REVISION INT32_C(0x10010000)
#define PA_HUE_FULL_TURN 360 /* degrees */

/* Native ranges of the memory-colour settings (display_pp_get_mem_native_range). */
#define PA_MEM_HUE_MIN (-45) /* degrees */
#define PA_MEM_HUE_MAX 45
#define PA_MEM_SAT_MIN (-100)
#define PA_MEM_SAT_MAX 100
#define PA_MEM_VAL_MIN (-100)
#define PA_MEM_VAL_MAX 100

/* Kernel scales. Every conversion truncates toward zero. */
#define PA_KER_HUE_STEPS 768 /* kernel hue steps per PA_KER_HUE_DEGREES, global and zone hues */
#define PA_KER_HUE_DEGREES 180
#define PA_NATIVE_FULL_SCALE 100 /* native saturation, value, contrast and threshold full scale */
#define PA_KER_SIGNED_STEPS 127  /* saturation, value, contrast: steps per native full scale */
#define PA_V2_NEG_SAT_STEPS 65   /* v2 negative saturation as written: steps per native 100 */
#define PA_KER_THRESH_STEPS 255  /* the threshold byte as read (and as v2 writes it) */

/* Memory-colour zones: the name tools show, the selector bit (above), and the word index of the
 * zone's block in a pa_v2_ker_params for display_pp_pa_mem_ker_to_native_params. */
#define PA_MEM_SKIN_NAME "skin"
#define PA_MEM_SKY_NAME "sky"
#define PA_MEM_FOLIAGE_NAME "foliage"
#define PA_MEM_SKIN_WORD_INDEX UINT32_C(5)
#define PA_MEM_SKY_WORD_INDEX UINT32_C(10)
#define PA_MEM_FOLIAGE_WORD_INDEX UINT32_C(15)
/* The hue zone the encoder writes into a block whose hue_zone is 0: two 16-bit halves in hue
 * steps, the zone's start and end, 90 degrees apart. The sat_zone and val_zone words that are 0
 * get PA_MEM_DEFAULT_SAT_VAL_ZONE. */
#define PA_MEM_SKIN_DEFAULT_HUE_ZONE UINT32_C(0x00C00540)    /* 315..45 degrees */
#define PA_MEM_SKY_DEFAULT_HUE_ZONE UINT32_C(0x04C00340)     /* 195..285 degrees */
#define PA_MEM_FOLIAGE_DEFAULT_HUE_ZONE UINT32_C(0x02C00140) /* 75..165 degrees */
#define PA_MEM_DEFAULT_SAT_VAL_ZONE UINT32_C(0x0000FF00)     /* 255 in bits 8-15 */
/* The zones in the encoder's order (the first selector bit set in `type` wins), one X(name,
 * selector, member of struct pa_v2_ker_params, word index, default hue zone) each, for clients
 * that walk them. */
#define PA_MEM_ZONES(X)                                                                          \
  X(PA_MEM_SKIN_NAME, PA_NATIVE_MEM_SKIN, skin, PA_MEM_SKIN_WORD_INDEX,                          \
    PA_MEM_SKIN_DEFAULT_HUE_ZONE)                                                                \
  X(PA_MEM_SKY_NAME, PA_NATIVE_MEM_SKY, sky, PA_MEM_SKY_WORD_INDEX, PA_MEM_SKY_DEFAULT_HUE_ZONE) \
  X(PA_MEM_FOLIAGE_NAME, PA_NATIVE_MEM_FOLIAGE, foliage, PA_MEM_FOLIAGE_WORD_INDEX,              \
    PA_MEM_FOLIAGE_DEFAULT_HUE_ZONE)

/* A zone's hue offset: bits 0-10 of hue_adjust, in hue steps. The gains are formed over the
 * offset in whole degrees, rounded down (PA_MEM_OFFSET_DEGREES); an offset of less than one
 * degree is replaced by the driver's default offset. */
#define PA_MEM_HUE_OFFSET_MASK UINT32_C(0x7FF)
#define PA_MEM_DEFAULT_HUE_OFFSET UINT32_C(64)
#define PA_MEM_OFFSET_DEGREES(hue_adjust)                                               \
  ((((uint32_t)(hue_adjust)) & PA_MEM_HUE_OFFSET_MASK) * (uint32_t)PA_KER_HUE_DEGREES / \
   (uint32_t)PA_KER_HUE_STEPS)

/* The driver's two nodes, the only files the library reads: each is the driver's folder, "/" and
 * the node's leaf, which is how an emulated device lays them out under a folder of its own. */
#define DISPLAY_PP_DRIVER_FOLDER "/sys/class/graphics/fb0"
#define DISPLAY_PP_CAPS_NODE_LEAF "grx/caps"
#define DISPLAY_PP_SPLIT_NODE_LEAF "kvx_fb_split"
#define DISPLAY_PP_CAPS_NODE_PATH DISPLAY_PP_DRIVER_FOLDER "/" DISPLAY_PP_CAPS_NODE_LEAF
#define DISPLAY_PP_SPLIT_NODE_PATH DISPLAY_PP_DRIVER_FOLDER "/" DISPLAY_PP_SPLIT_NODE_LEAF

/* The lowest hardware revision whose panel may have a right split: below it (negative revisions
 * included) display_pp_has_right_split() answers 0 without reading the split node. */
#define DISPLAY_PP_FIRST_SPLIT_REVISION 500

/* The last hardware revision without the second picture-adjustment generation: PA v2 is on every
 * revision above it, that is from 0x10030000 up. */
#define DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2 INT32_C(0x1002FFFF)

/* The maximum layer-mixer width until the capability node gives one. */
#define DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH 2048

/* The Android log tag of every line the library logs. */
#define DISPLAY_PP_LOG_TAG "RidodazOD"

/* Bounds of a node read. A reader stops once it has its answers (the capability node's width
 * line, the split node's first line), and what it reads up to then must be shorter than
 * DISPLAY_PP_NODE_MAX_BYTES, with every line, newline included (a last line may have none),
 * shorter than DISPLAY_PP_LINE_MAX_BYTES. What follows the answers is never read. */
#define DISPLAY_PP_NODE_MAX_BYTES (4u << 20) /* 4 MiB */
#define DISPLAY_PP_LINE_MAX_BYTES (2u << 20) /* 2 MiB */

/* ---------------------------------------------------------------------------------------------
 * Records.
 * ------------------------------------------------------------------------------------------- */

/* Native global settings. Ranges: hue -180..180 degrees, saturation -50..100 (or
 * PA_SAT_FLOOR_NATIVE), value -100..100, contrast -100..100, sat_thresh 0..100. */
struct pa_glb_native_params {
  int32_t hue;
  int32_t saturation;
  int32_t value;
  int32_t contrast;
  int32_t sat_thresh;
};

/* First-generation kernel words. The kernel hue step is 768 steps = 180 degrees; saturation,
 * value and contrast use 127 steps = native 100.
 *   hue_word:  signed, sign-extended over the word (-768..768; down to -1531 on revision
 *              PA_V1_HUE_SHIFT_REVISION). The decoder reads bits 0-11 as 12-bit two's complement.
 *   sat_word:  bits 0-7 saturation, 8-bit two's complement (or PA_V1_SAT_FLOOR); bits 8-15 the
 *              threshold as an unsigned byte written on a scale of 127 and read on a scale of
 *              255; bits 16-31 zero.
 *   val_word, cont_word: signed -127..127, sign-extended; the decoder reads bits 0-7. */
struct pa_ker_params {
  int32_t hue_word;
  uint32_t sat_word;
  int32_t val_word;
  int32_t cont_word;
};

/* One memory-colour zone, kernel form (hue step 768 = 180 degrees).
 *   hue_adjust:     bits 0-10 hue_offset (unsigned hue steps); bits 11-15 written as 0;
 *                   bits 16-31 hue_gain, signed 16-bit, 8 fraction bits.
 *   sat_val_adjust: bits 0-15 sat_gain, bits 16-31 val_gain, each signed 16-bit.
 *   hue_zone, sat_zone, val_zone: zone bounds, not interpreted; defaults fill words that are 0. */
struct pa_mem_ker_params {
  uint32_t hue_adjust;
  uint32_t sat_val_adjust;
  uint32_t hue_zone;
  uint32_t sat_zone;
  uint32_t val_zone;
};

/* Second-generation kernel record, updated in place. The global conversions own bytes 0-19
 * (the PA_V2_GLB_FLAGS bits of flags and the four words); the memory-colour conversions own one
 * zone block each. Every other bit keeps what the client or driver put there.
 *   hue_word: bits 0-11, 12-bit two's complement, 768 steps = 180 degrees.
 *   sat_word: bits 0-7 saturation, 8-bit two's complement: 0..100 scaled by 127/100, -50..-1
 *             scaled by 65/100, or PA_V2_SAT_FLOOR; bits 8-15 threshold, 255 = native 100.
 *   val_word, cont_word: bits 0-7, 8-bit two's complement, 127 steps = native 100. */
struct pa_v2_ker_params {
  uint32_t flags;
  uint32_t hue_word;
  uint32_t sat_word;
  uint32_t val_word;
  uint32_t cont_word;
  struct pa_mem_ker_params skin;    /* 32-bit word 5 of the record */
  struct pa_mem_ker_params sky;     /* word 10 */
  struct pa_mem_ker_params foliage; /* word 15 */
};

/* Native memory-colour settings: hue -45..45 degrees, saturation and value -100..100. */
struct pa_mem_native_params {
  int32_t hue;
  int32_t saturation;
  int32_t value;
};

/* ---------------------------------------------------------------------------------------------
 * Capability queries.
 * ------------------------------------------------------------------------------------------- */

/* Stores the display hardware revision in *rev and returns 0. The capability node is read on
 * first use and never again once it gave a non-zero revision. Returns -1 (and leaves *rev alone)
 * when the node can't be read or holds no non-zero revision, or when rev is null. What is read
 * of a node before its answers are in must be shorter than DISPLAY_PP_NODE_MAX_BYTES (4 MiB),
 * and each of its lines, newline included, shorter than DISPLAY_PP_LINE_MAX_BYTES (2 MiB): a read
 * that reaches either bound fails (and is read again on the next call). */
DISPLAY_PP_EXPORT int32_t display_pp_get_hw_revision(int32_t* rev);

/* Stores the maximum layer-mixer width in *width (DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH when the
 * node has no width line) and returns 0. Fails like display_pp_get_hw_revision. A width line is
 * kept even by a read that fails: after a node whose width line came before any revision line, a
 * node without a width line later yields that width, not the default, for the rest of the
 * process. */
DISPLAY_PP_EXPORT int32_t display_pp_get_max_mixer_width(int32_t* width);

/* Returns 1 when the panel has a right part, 0 otherwise and on every failure. The split node is
 * read afresh on each call, and only on hardware revisions of DISPLAY_PP_FIRST_SPLIT_REVISION (500)
 * and above. */
DISPLAY_PP_EXPORT int32_t display_pp_has_right_split(void);

/* ---------------------------------------------------------------------------------------------
 * Feature queries. Build properties are read afresh on every call.
 * ------------------------------------------------------------------------------------------- */

/* The build properties the library reads, and no other. DISPLAY_PP_PROPERTIES(X) lists them once,
 * as X(NAME, KEY), for code that walks them all (a tool that says which keys matter). */
#define DISPLAY_PP_PROPERTY_CABL "ro.belvarin.cabl"
#define DISPLAY_PP_PROPERTY_PANEL_TYPE "ro.belvarin.display.paneltype"
#define DISPLAY_PP_PROPERTY_SVI "ro.belvarin.svi"
#define DISPLAY_PP_PROPERTY_AD "ro.belv.ad"
#define DISPLAY_PP_PROPERTIES(X)                \
  X(CABL, DISPLAY_PP_PROPERTY_CABL)             \
  X(PANEL_TYPE, DISPLAY_PP_PROPERTY_PANEL_TYPE) \
  X(SVI, DISPLAY_PP_PROPERTY_SVI)               \
  X(AD, DISPLAY_PP_PROPERTY_AD)

/* Returns the CABL level from "ro.belvarin.cabl" unchanged; 0 when unset or not a number. */
DISPLAY_PP_EXPORT int32_t display_pp_cabl_supported(void);

/* Returns 1 when the CABL level is 2 and "ro.belvarin.display.paneltype" is 1, else 0. */
DISPLAY_PP_EXPORT int32_t display_pp_foss_supported(void);

/* Returns 1 when "ro.belvarin.svi" is above 0 and the hardware revision is an SVI revision,
 * else 0 (also when the revision can't be had). */
DISPLAY_PP_EXPORT int32_t display_pp_svi_supported(void);

/* Returns 1 when "ro.belv.ad" is above 0 and the hardware revision is an AD revision, else 0. */
DISPLAY_PP_EXPORT int32_t display_pp_ad_supported(void);

/* Returns 1 when the hardware revision is above DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2
 * (0x1002FFFF), 0 when not, -1 when the revision can't be had. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_v2_supported(void);

/* ---------------------------------------------------------------------------------------------
 * Global picture adjustment.
 *
 * Encoding and decoding both truncate toward zero, so a setting read back from a kernel record
 * and encoded again can lose up to one step on each such trip (a v2 saturation of 60 is written
 * as 76 steps and reads back as 59); a client that rebuilt its settings from the record on every
 * boot would drift. Keep the native settings as the state, and pass the fields that did not
 * change with their change bits clear, so that they are not encoded again.
 * ------------------------------------------------------------------------------------------- */

/* Fills every field of *max and *min with the native bounds of the global settings and returns
 * 0; returns -1 and writes nothing when either pointer is null. */
DISPLAY_PP_EXPORT int32_t display_pp_get_global_native_range(struct pa_glb_native_params* max,
                                                             struct pa_glb_native_params* min);

/* v1 native to kernel. Fields whose change bit is clear come from *current; every field is then
 * clamped, written back into *native and encoded, and all four words of *ker are rewritten.
 * With PA_NATIVE_DISABLE, *change_bits becomes PA_KER_OP_DISABLE, *native all zero, and *ker is
 * left alone. Returns -1 on a null pointer, and when the hardware revision can't be had (then
 * *native holds the merged, unclamped settings and *ker is untouched).
 * On hardware revision PA_V1_HUE_SHIFT_REVISION a positive hue is written back (and encoded) one
 * turn lower: 90 becomes -270. A hue of -359..-181 handed in there, new or in *current, is taken
 * as such a written-back hue (-270 as 90), so passing the settings back in keeps the hue word. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_glb_native_to_ker_params(
    struct pa_ker_params* ker, struct pa_glb_native_params* native,
    const struct pa_glb_native_params* current, uint32_t* change_bits);

/* v1 kernel to native: writes all five fields. Returns -1 on a null pointer. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_glb_ker_to_native_params(
    const struct pa_ker_params* ker, struct pa_glb_native_params* native);

/* v2 native to kernel, in place: only changed fields are clamped, written back and encoded, each
 * with its APPLY and VALID flags; unchanged fields are copied from *current into *native. With
 * PA_NATIVE_DISABLE the global flags are cleared, the four words zeroed and *native set to all
 * zero. Bytes 20-79 of *ker are never touched. Returns -1 on a null pointer. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_v2_glb_native_to_ker_params(
    struct pa_v2_ker_params* ker, struct pa_glb_native_params* native,
    const struct pa_glb_native_params* current, uint32_t change_bits);

/* v2 kernel to native: writes only the fields whose VALID flag is set, each read on the scale of
 * its word (above), truncated toward zero. Saturation is read on 127 steps whatever its sign, so
 * the encoder's negative codes (65 steps) read back at about half: -50 is written as 0xE0 and
 * reads back as -25. A byte below the code of native -50 (0x80..0xBF) reads as
 * PA_SAT_FLOOR_NATIVE; the encoder's own floor code PA_V2_SAT_FLOOR (0xDF) lies above those and
 * reads back as -25. Returns -1 on a null pointer. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_v2_glb_ker_to_native_params(
    const struct pa_v2_ker_params* ker, struct pa_glb_native_params* native);

/* ---------------------------------------------------------------------------------------------
 * Memory colour adjustment.
 * ------------------------------------------------------------------------------------------- */

/* Encodes *native (clamped and written back) into the zone block of *ker chosen by the first of
 * PA_NATIVE_MEM_SKIN, _SKY, _FOLIAGE set in type. Zone words that are 0 get their defaults.
 * Returns -1 on a null pointer or a selector without a zone bit. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_mem_native_to_ker_params(
    struct pa_v2_ker_params* ker, struct pa_mem_native_params* native, uint32_t type);

/* Decodes the block whose hue_adjust is words[word_index] (5, 10 or 15 within a
 * pa_v2_ker_params, 0 for a lone pa_mem_ker_params); words[word_index] and words[word_index + 1]
 * are read. A hue offset below 5 is rewritten in place to the default 64. Results are not
 * clamped. Returns -1 on a null pointer. The library can't see how long `words` is: the caller
 * must pass an array of at least word_index + 2 words, for nothing checks the index. */
DISPLAY_PP_EXPORT int32_t display_pp_pa_mem_ker_to_native_params(
    uint32_t* words, uint32_t word_index, struct pa_mem_native_params* native);

/* Fills every field of *max and *min with the memory-colour native bounds and returns 0; returns
 * -1 and writes nothing when either pointer is null. */
DISPLAY_PP_EXPORT int32_t display_pp_get_mem_native_range(struct pa_mem_native_params* max,
                                                          struct pa_mem_native_params* min);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---------------------------------------------------------------------------------------------
 * ABI pins: the records cross the kernel boundary unchanged.
 * ------------------------------------------------------------------------------------------- */
#ifdef __cplusplus
/* The compiler's own trait, so that a client built without a C++ standard library can include
 * this header. */
#define DISPLAY_PP_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
static_assert(__is_standard_layout(pa_glb_native_params) && __is_standard_layout(pa_ker_params) &&
                  __is_standard_layout(pa_mem_ker_params) &&
                  __is_standard_layout(pa_v2_ker_params) &&
                  __is_standard_layout(pa_mem_native_params),
              "records must be standard layout");
#else
#define DISPLAY_PP_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

DISPLAY_PP_STATIC_ASSERT(sizeof(struct pa_glb_native_params) == 20, "pa_glb_native_params size");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_glb_native_params, hue) == 0, "hue");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_glb_native_params, saturation) == 4, "saturation");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_glb_native_params, value) == 8, "value");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_glb_native_params, contrast) == 12, "contrast");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_glb_native_params, sat_thresh) == 16, "sat_thresh");

DISPLAY_PP_STATIC_ASSERT(sizeof(struct pa_ker_params) == 16, "pa_ker_params size");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_ker_params, hue_word) == 0, "v1 hue_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_ker_params, sat_word) == 4, "v1 sat_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_ker_params, val_word) == 8, "v1 val_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_ker_params, cont_word) == 12, "v1 cont_word");

DISPLAY_PP_STATIC_ASSERT(sizeof(struct pa_mem_ker_params) == 20, "pa_mem_ker_params size");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_ker_params, hue_adjust) == 0, "hue_adjust");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_ker_params, sat_val_adjust) == 4, "sat_val");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_ker_params, hue_zone) == 8, "hue_zone");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_ker_params, sat_zone) == 12, "sat_zone");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_ker_params, val_zone) == 16, "val_zone");

DISPLAY_PP_STATIC_ASSERT(sizeof(struct pa_v2_ker_params) == 80, "pa_v2_ker_params size");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, flags) == 0, "flags");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, hue_word) == 4, "v2 hue_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, sat_word) == 8, "v2 sat_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, val_word) == 12, "v2 val_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, cont_word) == 16, "v2 cont_word");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, skin) == 20, "skin block");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, sky) == 40, "sky block");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_v2_ker_params, foliage) == 60, "foliage block");
DISPLAY_PP_STATIC_ASSERT(PA_MEM_SKIN_WORD_INDEX * 4 == offsetof(struct pa_v2_ker_params, skin) &&
                             PA_MEM_SKY_WORD_INDEX * 4 == offsetof(struct pa_v2_ker_params, sky) &&
                             PA_MEM_FOLIAGE_WORD_INDEX * 4 ==
                                 offsetof(struct pa_v2_ker_params, foliage),
                         "zone word indexes");

DISPLAY_PP_STATIC_ASSERT(sizeof(struct pa_mem_native_params) == 12, "pa_mem_native_params size");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_native_params, hue) == 0, "mem hue");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_native_params, saturation) == 4, "mem sat");
DISPLAY_PP_STATIC_ASSERT(offsetof(struct pa_mem_native_params, value) == 8, "mem value");

#undef DISPLAY_PP_STATIC_ASSERT

#endif /* DISPLAY_PP_H_ */
