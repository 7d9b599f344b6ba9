#pragma once
#include <QtCore/qglobal.h>

// The library builds with hidden symbols; only what carries this mark is its interface.
#if defined(OPTDOT_LIBRARY)
#define OPTDOT_EXPORT Q_DECL_EXPORT
#else
#define OPTDOT_EXPORT Q_DECL_IMPORT
#endif
