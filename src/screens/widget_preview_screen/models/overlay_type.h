#pragma once

// How an overlay component is presented inside the device screen.
enum class OverlayType { BottomSheet, ActionSheet, Toast };
