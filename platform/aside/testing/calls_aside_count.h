// SPDX-License-Identifier: MIT
#pragma once

// How many calls aside are running now (platform/aside/calls_aside.h), for
// the tests that watch the places taken and freed; the programs only start
// calls.

int CallsAside();
