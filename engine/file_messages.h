// The texts of the file messages, which base/file_messages.h holds.
#pragma once

#include "base/file_messages.h"
