import 'package:flutter/material.dart';
import 'package:flutter_hooks/flutter_hooks.dart';
import 'package:google_sign_in/google_sign_in.dart';
import 'package:hooks_riverpod/hooks_riverpod.dart';

// begin ads
import 'ads/ads_banner.dart';
// end ads
import 'app_identity.dart';
import 'auth/google_auth.dart';
import 'flavor.dart';

class HomeScreen extends HookConsumerWidget {
  const HomeScreen({super.key});

  @override
  Widget build(BuildContext context, WidgetRef ref) {
    final config = ref.watch(flavorConfigProvider);
    final account = ref.watch(googleAccountProvider);

    return Scaffold(
      appBar: AppBar(
        title: const Text(appDisplayName),
        actions: [
          if (config.isDev)
            const Padding(
              padding: EdgeInsets.only(right: 16),
              child: Chip(label: Text('DEV')),
            ),
        ],
      ),
      body: Center(
        child: Padding(
          padding: const EdgeInsets.all(24),
          child: account.when(
            data: (user) => _AccountPanel(user: user),
            loading: () => const CircularProgressIndicator(),
            error: (error, stack) => Text('Google sign-in is unavailable: $error'),
          ),
        ),
      ),
      // begin ads
      bottomNavigationBar: const AdsBanner(),
      // end ads
    );
  }
}

/// The signed-in account with a sign-out button, or the sign-in button.
class _AccountPanel extends HookConsumerWidget {
  const _AccountPanel({required this.user});

  final GoogleSignInAccount? user;

  @override
  Widget build(BuildContext context, WidgetRef ref) {
    final signIn = ref.watch(googleSignInProvider);
    final configured = ref.watch(flavorConfigProvider).googleServerClientId != null;
    final busy = useState(false);
    final failure = useState<String?>(null);

    Future<void> run(Future<Object?> Function() action) async {
      busy.value = true;
      failure.value = null;
      try {
        await action();
      } catch (error) {
        if (context.mounted) failure.value = '$error';
      } finally {
        if (context.mounted) busy.value = false;
      }
    }

    final signedIn = user;
    return Column(
      mainAxisSize: MainAxisSize.min,
      children: [
        if (signedIn == null) ...[
          Text('Welcome to $appDisplayName', style: Theme.of(context).textTheme.headlineSmall),
          const SizedBox(height: 24),
          FilledButton.icon(
            onPressed: busy.value ? null : () => run(signIn.signIn),
            icon: const Icon(Icons.login),
            label: const Text('Sign in with Google'),
          ),
          if (!configured)
            const Padding(
              padding: EdgeInsets.only(top: 12),
              child: Text('Google sign-in is not configured for this flavour yet.'),
            ),
        ] else ...[
          Text('Signed in as ${signedIn.displayName ?? signedIn.email}'),
          const SizedBox(height: 24),
          OutlinedButton.icon(
            onPressed: busy.value ? null : () => run(signIn.signOut),
            icon: const Icon(Icons.logout),
            label: const Text('Sign out'),
          ),
        ],
        if (failure.value != null)
          Padding(
            padding: const EdgeInsets.only(top: 12),
            child: Text(
              failure.value!,
              style: TextStyle(color: Theme.of(context).colorScheme.error),
            ),
          ),
      ],
    );
  }
}
