/*
 * Declares the call that rewrites the displayed text and requests a repaint.
 */
#pragma once

class ClockRequests;

void RefreshDisplayText(bool cursorOverMainWindow, ClockRequests& requests);
