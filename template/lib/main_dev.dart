import 'app.dart';
import 'config/google_sign_in_dev.dart';
import 'firebase_options_dev.dart';
import 'flavor.dart';

Future<void> main() => runFlavorApp(
      FlavorConfig(
        flavor: Flavor.dev,
        firebaseOptions: DefaultFirebaseOptions.currentPlatform,
        googleServerClientId: googleServerClientId,
      ),
    );
