/*
 * Defines the interface language, which stays French until an apply stores another.
 */
#include "localisation/languages.h"

uint8_t language = kFrench;
