import 'package:flutter/foundation.dart';
import 'package:google_sign_in/google_sign_in.dart';
import 'package:hooks_riverpod/hooks_riverpod.dart';

import '../flavor.dart';

/// Google sign-in set up for the running flavour: on iOS with the iOS client
/// of the flavour's Firebase app, everywhere with the flavour's server client.
final googleSignInProvider = Provider<GoogleSignIn>((ref) {
  final config = ref.watch(flavorConfigProvider);
  final isIos = !kIsWeb && defaultTargetPlatform == TargetPlatform.iOS;
  return GoogleSignIn(
    scopes: const ['email'],
    clientId: isIos ? config.firebaseOptions.iosClientId : null,
    serverClientId: config.googleServerClientId,
  );
});

/// The signed-in Google account, or null; starts with a silent sign-in.
final googleAccountProvider = StreamProvider<GoogleSignInAccount?>((ref) async* {
  final signIn = ref.watch(googleSignInProvider);
  yield await signIn.signInSilently();
  yield* signIn.onCurrentUserChanged;
});
