/*
 * LumetraTZ4471 AAX stand-in: the plain C interface of LumetraTZ4471.aaxdll.
 *
 * Every type, name and value in this header is this project's own. The
 * library offers what the AAX deliverable offers a host (the seven ACF entry
 * points, the effect description with its channel-layout components and
 * plug-in type IDs, and effect instances with parameters, state chunks and
 * processing), but it is NOT binary-compatible with any vendor's plug-in SDK
 * or host, uses no such SDK and cannot be loaded by a commercial AAX host.
 * It exists so that the AAX side of the shared processor code can be built
 * and tested on Linux.
 *
 * Results: 0 (LUMETRA_AAX_OK) is success; anything else is a failure code.
 * Threads: everything except an effect's process() belongs on the host's main
 * thread; process() runs on the host's audio thread.
 */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LUMETRA_AAX_EXPORT __attribute__ ((visibility ("default")))

typedef int32_t LumetraAaxResult;

enum
{
    LUMETRA_AAX_OK = 0,
    LUMETRA_AAX_ERROR_NULL_ARGUMENT = 1,
    LUMETRA_AAX_ERROR_NOT_STARTED = 2,     /* ACFStartup has not been called */
    LUMETRA_AAX_ERROR_BUSY = 3,            /* effect instances are still alive */
    LUMETRA_AAX_ERROR_OUT_OF_RANGE = 4,    /* an index past the end */
    LUMETRA_AAX_ERROR_UNKNOWN_ID = 5,      /* class, interface, parameter or chunk ID */
    LUMETRA_AAX_ERROR_UNSUPPORTED = 6,     /* a channel layout the processor refuses */
    LUMETRA_AAX_ERROR_INVALID_VALUE = 7,   /* NaN, infinite or out-of-range argument */
    LUMETRA_AAX_ERROR_NOT_INITIALISED = 8, /* process before initialise */
    LUMETRA_AAX_ERROR_SIZE = 9             /* a buffer of the wrong size */
};

/* 'abcd' style four-character codes, first character in the top byte. */
#define LUMETRA_AAX_FOURCC(a, b, c, d) \
    (((uint32_t) (a) << 24) | ((uint32_t) (b) << 16) | ((uint32_t) (c) << 8) | (uint32_t) (d))

/* ACFGetSDKVersion's answer: the interface version this library stands in
   for, 2.3.2, as major << 16 | minor << 8 | patch. */
#define LUMETRA_AAX_SDK_VERSION ((uint64_t) 0x020302)

#define LUMETRA_AAX_CATEGORY_MODULATION 0x20u

/* The one state chunk type. */
#define LUMETRA_AAX_CHUNK_ID LUMETRA_AAX_FOURCC ('j', 'u', 'c', 'e')

/* ID and name of the framework's own bypass parameter, always the last one. */
#define LUMETRA_AAX_MASTER_BYPASS_ID "MasterBypass"
#define LUMETRA_AAX_MASTER_BYPASS_NAME "Master Bypass"

/* What ACFGetClassFactory hands out for the effect's class ID (the effect
   identifier of the description). */
#define LUMETRA_AAX_EFFECT_FACTORY_INTERFACE "LumetraAaxEffectFactory/1"

/* The standard channel formats, in the order components are offered. */
typedef enum LumetraAaxChannelFormat
{
    LUMETRA_AAX_FORMAT_MONO = 0,
    LUMETRA_AAX_FORMAT_STEREO,
    LUMETRA_AAX_FORMAT_LCR,
    LUMETRA_AAX_FORMAT_LCRS,
    LUMETRA_AAX_FORMAT_QUAD,
    LUMETRA_AAX_FORMAT_5_0,
    LUMETRA_AAX_FORMAT_5_1,
    LUMETRA_AAX_FORMAT_6_0,
    LUMETRA_AAX_FORMAT_6_1,
    LUMETRA_AAX_FORMAT_7_0_SDDS,
    LUMETRA_AAX_FORMAT_7_1_SDDS,
    LUMETRA_AAX_FORMAT_7_0_DTS,
    LUMETRA_AAX_FORMAT_7_1_DTS,
    LUMETRA_AAX_FORMAT_COUNT
} LumetraAaxChannelFormat;

/* One channel-layout pair the effect accepts. */
typedef struct LumetraAaxComponentDescription
{
    uint32_t inputFormat;  /* LumetraAaxChannelFormat */
    uint32_t outputFormat; /* LumetraAaxChannelFormat */
    uint32_t numInputChannels;
    uint32_t numOutputChannels;
    uint32_t manufacturerId;
    uint32_t productId;
    uint32_t nativePluginId;
    uint32_t audioSuitePluginId;
    int32_t canBypass;
    int32_t multiMono;
} LumetraAaxComponentDescription;

typedef struct LumetraAaxEffectDescription
{
    const char* effectId; /* the product identifier string */
    const char* const* names;
    uint32_t numNames;
    const char* manufacturerName;
    const char* const* packageNames;
    uint32_t numPackageNames;
    uint32_t packageVersion; /* 0xMMmmbb */
    uint32_t category;
    uint32_t manufacturerId;
    uint32_t productId;
    const LumetraAaxComponentDescription* components;
    uint32_t numComponents;
} LumetraAaxEffectDescription;

typedef struct LumetraAaxParameterInfo
{
    const char* id;
    const char* name;   /* at most 31 characters */
    double defaultValue; /* normalised, 0 to 1 */
    int32_t numSteps;
    int32_t isDiscrete;
} LumetraAaxParameterInfo;

typedef struct LumetraAaxEffect LumetraAaxEffect;

/* An effect instance's operations; each takes the instance first. Strings and
   pointers it returns stay valid until the instance is destroyed. */
typedef struct LumetraAaxEffectInterface
{
    /* Sets the channel layout and prepares for sampleRate with 1024-sample
       blocks. */
    LumetraAaxResult (*initialise) (LumetraAaxEffect*, double sampleRate, uint32_t inputFormat, uint32_t outputFormat);
    LumetraAaxResult (*uninitialise) (LumetraAaxEffect*);

    /* The processor's parameters by ID, then the master bypass. */
    LumetraAaxResult (*getNumParameters) (LumetraAaxEffect*, uint32_t* count);
    LumetraAaxResult (*getParameterInfo) (LumetraAaxEffect*, uint32_t index, LumetraAaxParameterInfo* info);
    /* A value equal to the current one changes and notifies nothing. */
    LumetraAaxResult (*setParameter) (LumetraAaxEffect*, const char* id, double normalised);
    LumetraAaxResult (*getParameter) (LumetraAaxEffect*, const char* id, double* normalised);
    /* How many parameter changes the processor has been notified of, from
       either side; a host compares it to see whether its document is dirty. */
    LumetraAaxResult (*getNumberOfChanges) (LumetraAaxEffect*, int32_t* count);

    /* The whole state as one chunk of type LUMETRA_AAX_CHUNK_ID. */
    LumetraAaxResult (*getChunkIdFromIndex) (LumetraAaxEffect*, uint32_t index, uint32_t* chunkId);
    LumetraAaxResult (*getChunkSize) (LumetraAaxEffect*, uint32_t chunkId, uint32_t* size);
    LumetraAaxResult (*getChunk) (LumetraAaxEffect*, uint32_t chunkId, void* data, uint32_t size);
    LumetraAaxResult (*setChunk) (LumetraAaxEffect*, uint32_t chunkId, const void* data, uint32_t size);

    /* The tempo the play head reports; 0 reports none. */
    LumetraAaxResult (*setHostTempo) (LumetraAaxEffect*, double bpm);

    /* One block: as many inputs and outputs as the initialised formats have
       channels. A block longer than the prepared size prepares again. */
    LumetraAaxResult (*process) (LumetraAaxEffect*, const float* const* inputs, float* const* outputs, int32_t numSamples);

    void (*destroy) (LumetraAaxEffect*);
} LumetraAaxEffectInterface;

struct LumetraAaxEffect
{
    const LumetraAaxEffectInterface* functions;
};

typedef struct LumetraAaxEffectFactory
{
    LumetraAaxResult (*createEffect) (LumetraAaxEffect** effect);
} LumetraAaxEffectFactory;

/* The seven entry points. The host argument is unused and may be null. */
LUMETRA_AAX_EXPORT LumetraAaxResult ACFStartup (void* host);
LUMETRA_AAX_EXPORT LumetraAaxResult ACFShutdown (void* host);
LUMETRA_AAX_EXPORT LumetraAaxResult ACFGetSDKVersion (uint64_t* version);
/* The description stays valid until the next call or ACFShutdown. */
LUMETRA_AAX_EXPORT LumetraAaxResult ACFRegisterPlugin (void* host, const LumetraAaxEffectDescription** description);
LUMETRA_AAX_EXPORT LumetraAaxResult ACFRegisterComponent (void* host, uint32_t index, const LumetraAaxComponentDescription** component);
LUMETRA_AAX_EXPORT LumetraAaxResult ACFGetClassFactory (void* host, const char* classId, const char* interfaceId, void** factory);
/* LUMETRA_AAX_OK when no processor made by this library is alive. */
LUMETRA_AAX_EXPORT LumetraAaxResult ACFCanUnloadNow (void* host);

typedef LumetraAaxResult (*LumetraAaxStartupProc) (void*);
typedef LumetraAaxResult (*LumetraAaxShutdownProc) (void*);
typedef LumetraAaxResult (*LumetraAaxGetSDKVersionProc) (uint64_t*);
typedef LumetraAaxResult (*LumetraAaxRegisterPluginProc) (void*, const LumetraAaxEffectDescription**);
typedef LumetraAaxResult (*LumetraAaxRegisterComponentProc) (void*, uint32_t, const LumetraAaxComponentDescription**);
typedef LumetraAaxResult (*LumetraAaxGetClassFactoryProc) (void*, const char*, const char*, void**);
typedef LumetraAaxResult (*LumetraAaxCanUnloadNowProc) (void*);

#ifdef __cplusplus
}
#endif
