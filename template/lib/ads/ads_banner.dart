import 'package:flutter/foundation.dart';
import 'package:flutter/material.dart';
import 'package:flutter_hooks/flutter_hooks.dart';
import 'package:google_mobile_ads/google_mobile_ads.dart';

/// Google's sample banner units: replace them with the app's own ad units
/// before release.
String get _bannerUnitId => defaultTargetPlatform == TargetPlatform.iOS
    ? 'ca-app-pub-3940256099942544/2934735716'
    : 'ca-app-pub-3940256099942544/6300978111';

/// A standard banner; it takes no room until an ad has loaded.
class AdsBanner extends HookWidget {
  const AdsBanner({super.key});

  @override
  Widget build(BuildContext context) {
    final loaded = useState(false);
    final banner = useMemoized(
      () => BannerAd(
        adUnitId: _bannerUnitId,
        size: AdSize.banner,
        request: const AdRequest(),
        listener: BannerAdListener(
          onAdLoaded: (ad) => loaded.value = true,
          onAdFailedToLoad: (ad, error) => loaded.value = false,
        ),
      ),
    );
    useEffect(() {
      banner.load();
      return banner.dispose;
    }, [banner]);

    if (!loaded.value) return const SizedBox.shrink();
    return SafeArea(
      child: SizedBox(
        width: banner.size.width.toDouble(),
        height: banner.size.height.toDouble(),
        child: AdWidget(ad: banner),
      ),
    );
  }
}
