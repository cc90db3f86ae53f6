import 'package:firebase_core/firebase_core.dart';
import 'package:hooks_riverpod/hooks_riverpod.dart';

/// The build flavours of the app.
enum Flavor { dev, prod }

/// What differs between the flavours; each entry point hands its own to
/// [runFlavorApp].
class FlavorConfig {
  const FlavorConfig({
    required this.flavor,
    required this.firebaseOptions,
    required this.googleServerClientId,
  });

  final Flavor flavor;
  final FirebaseOptions firebaseOptions;

  /// The OAuth client id that Google sign-in asks tokens for; null while
  /// sign-in is not configured for the flavour.
  final String? googleServerClientId;

  bool get isDev => flavor == Flavor.dev;
}

/// The running flavour's settings, provided when the app starts.
final flavorConfigProvider = Provider<FlavorConfig>(
  (ref) => throw UnimplementedError('runFlavorApp provides the flavour'),
);
