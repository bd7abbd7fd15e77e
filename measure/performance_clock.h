#pragma once

// Milliseconds on the performance counter, from an arbitrary origin.
double NowMs();
// Sleeps until NowMs() reaches `ms`.
void SleepUntil(double ms);
