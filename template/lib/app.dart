import 'package:firebase_core/firebase_core.dart';
import 'package:flutter/material.dart';
// begin ads
import 'package:google_mobile_ads/google_mobile_ads.dart';
// end ads
import 'package:hooks_riverpod/hooks_riverpod.dart';

import 'app_identity.dart';
import 'flavor.dart';
import 'home_screen.dart';

/// Starts the app of one flavour: Firebase first, then the widget tree.
Future<void> runFlavorApp(FlavorConfig config) async {
  WidgetsFlutterBinding.ensureInitialized();
  await Firebase.initializeApp(options: config.firebaseOptions);
  // begin ads
  await MobileAds.instance.initialize();
  // end ads
  runApp(
    ProviderScope(
      overrides: [flavorConfigProvider.overrideWithValue(config)],
      child: const App(),
    ),
  );
}

class App extends StatelessWidget {
  const App({super.key});

  @override
  Widget build(BuildContext context) {
    return MaterialApp(
      title: appDisplayName,
      theme: ThemeData(colorSchemeSeed: Colors.indigo, useMaterial3: true),
      darkTheme: ThemeData(
        colorSchemeSeed: Colors.indigo,
        brightness: Brightness.dark,
        useMaterial3: true,
      ),
      home: const HomeScreen(),
    );
  }
}
