package com.example.pendrelapp

import io.flutter.embedding.android.FlutterActivity

class MainActivity : FlutterActivity()
